#include "platform/sdl/Screenshot.h"

#include <SDL.h>
#include <png.h>

#include <vector>

#include "engine/Log.h"

namespace tilerise::sdl {

bool SaveScreenshot(SDL_Renderer* renderer, const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        engine::Log::Error(std::string("Screenshot: no picture to read: ") + SDL_GetError());
        return false;
    }
    // Three bytes a pixel, as the PNG stores them: no conversion and no alpha to compress.
    const int pitch = w * 3;
    std::vector<unsigned char> pixels(static_cast<size_t>(pitch) * static_cast<size_t>(h));
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(), pitch) != 0) {
        engine::Log::Error(std::string("Screenshot: could not read the pixels: ") + SDL_GetError());
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGB;
    // Quick compression: the file is a little larger, and written in a fraction of the time
    // the strongest setting takes, which is most of a screenshot run.
    image.flags = PNG_IMAGE_FLAG_FAST;
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), pitch, nullptr)) {
        engine::Log::Error("Screenshot: could not write " + path + ": " + image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace tilerise::sdl
