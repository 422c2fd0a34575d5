#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/sdl/FontChoice.h"

namespace tilerise::sdl {

// The font files the text renderer draws with, found through fontconfig when the game
// starts. No single font covers every language the game ships, so each language gets an
// ordered chain of faces and every character goes to the first face that has it. Each face
// knows the bold face of its family, where one is installed.
class FontCatalog {
  public:
    using Face = FontFace;

    // Reads fontconfig's list of installed fonts once. That takes a few milliseconds, so the
    // window builds the catalogue on a thread of its own while SDL starts; it logs nothing
    // itself and keeps what went wrong in `Problems` for its owner to report.
    FontCatalog();
    // The same choice, taken from the cache file at `cachePath` while nothing it depends on
    // has changed (see FontChoiceCache); otherwise fontconfig is asked and the file written
    // again. Fontconfig is then only started for a character none of the chosen faces has.
    explicit FontCatalog(const std::string& cachePath);
    ~FontCatalog();
    FontCatalog(const FontCatalog&) = delete;
    FontCatalog& operator=(const FontCatalog&) = delete;

    bool Empty() const { return chosen_.faces.empty(); }
    // Whether the faces came from the cache file rather than from fontconfig.
    bool FromCache() const { return fromCache_; }
    // The cache file the faces are kept in; empty without one.
    const std::string& CachePath() const { return cachePath_; }
    const std::vector<std::string>& Problems() const { return chosen_.problems; }
    const Face& GetFace(int id) const { return chosen_.faces[static_cast<size_t>(id)].face; }
    int FaceCount() const { return static_cast<int>(chosen_.faces.size()); }

    // The regular faces to try, best first, for a language code such as "en", "ja" or
    // "zh_Hant".
    const std::vector<int>& Chain(const std::string& languageCode);
    bool Covers(int faceId, char32_t codepoint) const;
    // The face to use for `codepoint`: the first of the chain that has it, else whatever
    // fontconfig offers for it; -1 when no installed font has it.
    int FaceFor(const std::vector<int>& chain, char32_t codepoint);
    // The bold face of `faceId`'s family when it is installed and has `codepoint`; otherwise
    // -1, and the caller emboldens the regular face itself.
    int BoldOf(int faceId, char32_t codepoint) const;

  private:
    // Asks fontconfig; the files and folders its answer depends on go to `watched`.
    void Choose(std::vector<std::string>* watched);
    int Add(FontChoice::Entry entry);
    int FallbackFor(char32_t codepoint);

    FontChoice chosen_;
    bool fromCache_ = false;
    std::string cachePath_;
    std::map<std::string, std::vector<int>> chains_;
    std::map<char32_t, int> fallbacks_;
};

}  // namespace tilerise::sdl
