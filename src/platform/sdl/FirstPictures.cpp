/*
 * Packs the labels of a first frame into one binary file and takes them back. Write and Read must
 * agree field by field: the header, the source, the count, then for each label its drawn byte,
 * key, width, height and, if drawn, its pixels, and last the end word. Read walks the bytes
 * through a Reader and gives up with an empty result at the first thing that does not fit, so a
 * caller gets the whole set or nothing. Changing the layout calls for a new header, or older files
 * would be misread.
 */
#include "platform/sdl/FirstPictures.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string_view>

#include "platform/sdl/CacheFile.h"

namespace tilerise::sdl {

namespace {

constexpr std::string_view kHeader = "tilerise first pictures 1\n";
constexpr std::string_view kEnd = "end\n";
// Bounds a text's length both ways: Write refuses a longer one, which Read would not take back.
constexpr std::uint32_t kLongestText = 1u << 20;

// Takes what the file holds in order; any read past its end fails.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool Take(void* into, size_t size) {
        // Written as a subtraction because `at_ + size` could wrap round. `at_` does not pass the
        // end, so the difference cannot go below zero.
        if (bytes_.size() - at_ < size) return false;
        // An empty picture has no storage to copy into.
        if (size == 0) return true;
        std::memcpy(into, bytes_.data() + at_, size);
        at_ += size;
        return true;
    }
    template <class T>
    bool Value(T* value) {
        return Take(value, sizeof *value);
    }
    bool Text(std::string* text) {
        std::uint32_t size = 0;
        // The length is checked against the bytes left before the string is assigned, so a damaged
        // length cannot cause a read past the end.
        if (!Value(&size) || size > kLongestText || bytes_.size() - at_ < size) return false;
        text->assign(bytes_.data() + at_, size);
        at_ += size;
        return true;
    }
    bool Expect(std::string_view word) {
        // Near the end substr gives a shorter piece, which compares unequal, so a cut file fails
        // here too.
        if (bytes_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }
    size_t Left() const { return bytes_.size() - at_; }

  private:
    std::string_view bytes_;
    size_t at_ = 0;
};

template <class T>
void Put(std::string* out, T value) {
    // Copies the value's memory as it is, so the type must be plain data and as wide as the one
    // Read passes to Value; hence the fixed-width casts in Write.
    out->append(reinterpret_cast<const char*>(&value), sizeof value);
}

void PutText(std::string* out, const std::string& text) {
    Put(out, static_cast<std::uint32_t>(text.size()));
    out->append(text);
}

}  // namespace

std::string FirstPictures::DefaultPath() {
    return CacheFilePath("first-pictures");
}

FirstPictures FirstPictures::Read(const std::string& path) {
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    // Read in one go: the pixels are most of the file, some hundreds of kilobytes.
    std::string bytes(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    // The file was opened at its end so that tellg gave its size.
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return {};
    Reader reader(bytes);
    FirstPictures read;
    std::uint32_t count = 0;
    // The count is checked before the resize below, so a damaged one cannot ask for a huge list.
    if (!reader.Expect(kHeader) || !reader.Text(&read.source) || !reader.Value(&count) ||
        count > Limit) {
        return {};
    }
    read.labels.resize(count);
    for (Label& label : read.labels) {
        std::uint8_t drawn = 0;
        std::int32_t width = 0, height = 0;
        if (!reader.Value(&drawn) || drawn > 1 || !reader.Text(&label.key) ||
            !reader.Value(&width) || !reader.Value(&height) || width < 0 || height < 0 ||
            width > LargestSide || height > LargestSide) {
            return {};
        }
        label.drawn = drawn == 1;
        label.width = width;
        label.height = height;
        if (!label.drawn) continue;
        // A size the file has no pixels for is not believed, nor made room for.
        const size_t area = static_cast<size_t>(width) * static_cast<size_t>(height);
        // A drawn label of 2 by 3 needs 6 pixels, so 24 bytes must be left. With both sides at
        // most 8192 the product stays far within size_t.
        if (area * sizeof(std::uint32_t) > reader.Left()) return {};
        label.pixels.resize(area);
        if (!reader.Take(label.pixels.data(), label.pixels.size() * sizeof(std::uint32_t)))
            return {};
    }
    // Bytes after the end word also make the file invalid.
    if (!reader.Expect(kEnd) || !reader.AtEnd()) return {};
    return read;
}

bool FirstPictures::Write(const std::string& path, const FirstPictures& pictures) {
    if (path.empty() || pictures.labels.size() > Limit || pictures.source.size() > kLongestText)
        return false;
    std::string out(kHeader);
    PutText(&out, pictures.source);
    Put(&out, static_cast<std::uint32_t>(pictures.labels.size()));
    for (const Label& label : pictures.labels) {
        // A negative side turns into a huge unsigned number here, which does no harm: the check
        // below refuses the label before the area is used for copying.
        const size_t area = static_cast<size_t>(label.width) * static_cast<size_t>(label.height);
        if (label.width < 0 || label.height < 0 || label.width > LargestSide ||
            label.height > LargestSide || (label.drawn && label.pixels.size() != area) ||
            label.key.size() > kLongestText) {
            return false;
        }
        Put(&out, static_cast<std::uint8_t>(label.drawn ? 1 : 0));
        PutText(&out, label.key);
        Put(&out, static_cast<std::int32_t>(label.width));
        Put(&out, static_cast<std::int32_t>(label.height));
        if (label.drawn)
            out.append(reinterpret_cast<const char*>(label.pixels.data()),
                       area * sizeof(std::uint32_t));
    }
    out += kEnd;
    return WriteCacheFile(path, out);
}

}  // namespace tilerise::sdl
