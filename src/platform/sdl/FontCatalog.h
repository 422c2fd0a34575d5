#pragma once

#include <map>
#include <string>
#include <vector>

struct _FcCharSet;

namespace tilerise::sdl {

// The font files the text renderer draws with, found through fontconfig when the game
// starts. No single font covers every language the game ships, so each language gets an
// ordered chain of faces and every character goes to the first face that has it. Each face
// knows the bold face of its family, where one is installed.
class FontCatalog {
  public:
    struct Face {
        std::string family;
        std::string file;
        long index = 0;  // the face inside a collection file
        bool bold = false;
        // TrueType outlines: the face's own hinting programs run again for every glyph at
        // every size, so glyphs are worth keeping per size. Others (CFF) are quick to load
        // again at another size but slow to open.
        bool trueType = false;
    };

    // Reads fontconfig's list of installed fonts once. That takes a few milliseconds, so the
    // window builds the catalogue on a thread of its own while SDL starts; it logs nothing
    // itself and keeps what went wrong in `Problems` for its owner to report.
    FontCatalog();
    ~FontCatalog();
    FontCatalog(const FontCatalog&) = delete;
    FontCatalog& operator=(const FontCatalog&) = delete;

    bool Empty() const { return faces_.empty(); }
    const std::vector<std::string>& Problems() const { return problems_; }
    const Face& GetFace(int id) const { return faces_[static_cast<size_t>(id)].face; }
    int FaceCount() const { return static_cast<int>(faces_.size()); }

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
    struct Entry {
        Face face;
        _FcCharSet* charset = nullptr;
        int bold = -1;
    };

    int Add(const Face& face, _FcCharSet* charset);
    int FallbackFor(char32_t codepoint);

    std::vector<Entry> faces_;
    std::vector<std::string> problems_;
    int latin_ = -1, thai_ = -1;
    int cjkJapanese_ = -1, cjkKorean_ = -1, cjkSimplified_ = -1, cjkTraditional_ = -1;
    std::vector<int> others_;
    std::map<std::string, std::vector<int>> chains_;
    std::map<char32_t, int> fallbacks_;
};

}  // namespace tilerise::sdl
