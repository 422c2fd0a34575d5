/*
 * Saves a font choice as lines of text and loads it again only while the environment, the watched
 * paths and the chosen font files still match what was recorded. Write puts out the settings the
 * choice depends on first and the faces with their coverage last; Read walks the same order
 * through Lines and gives up with nullopt at the first mismatch, so the two must change together.
 * Ids in the file are positions in `faces`, so entries have to keep their order.
 */
#include "platform/sdl/FontChoiceCache.h"

#include "platform/sdl/CacheFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

namespace tilerise::sdl {

namespace {

// Read refuses a file whose first line differs, so changing this text retires files written in an
// earlier layout.
constexpr std::string_view kHeader = "tilerise font choice 1";

// What fontconfig reads from the environment besides its files.
constexpr const char* kEnvironment[] = {"FONTCONFIG_FILE",
                                        "FONTCONFIG_PATH",
                                        "FONTCONFIG_SYSROOT",
                                        "HOME",
                                        "XDG_CONFIG_HOME",
                                        "XDG_DATA_HOME",
                                        "XDG_CACHE_HOME",
                                        "LANG",
                                        "LANGUAGE",
                                        "LC_ALL",
                                        "LC_CTYPE"};

// A file's or folder's modification time in nanoseconds, -1 when it is not there.
long long Stamp(const std::string& path, long long* size = nullptr) {
    // stat follows symbolic links, so a link gives the time and size of the file it points to.
    struct stat info {};
    // `size` is left as it was on failure, which is why callers set it to -1 beforehand.
    if (::stat(path.c_str(), &info) != 0) return -1;
    if (size) *size = static_cast<long long>(info.st_size);
    // Seconds and nanoseconds go into one number: 5 s and 20 ns give 5000000020.
    return static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
}

// An unset variable and an empty one must differ: without LANG the line is "env LANG!", with an
// empty LANG it is "env LANG=".
std::string EnvironmentLine(const char* name) {
    const char* value = std::getenv(name);
    return std::string("env ") + name + (value ? std::string("=") + value : std::string("!"));
}

// Reads the file's lines in order; every read that does not find what it expects fails the
// whole file.
class Lines {
  public:
    explicit Lines(std::string text) : text_(std::move(text)) {}

    // The view points into `text_`, so it is good only while this object lives and stays where it
    // is.
    bool Next(std::string_view* line) {
        if (at_ >= text_.size()) return false;
        const size_t end = text_.find('\n', at_);
        if (end == std::string::npos) return false;  // every line ends; a cut one does not
        *line = std::string_view(text_).substr(at_, end - at_);
        at_ = end + 1;
        return true;
    }
    // The line, which must begin with `word` and a space; `rest` gets what follows.
    bool Expect(std::string_view word, std::string_view* rest) {
        std::string_view line;
        if (!Next(&line) || line.size() <= word.size() || line.substr(0, word.size()) != word ||
            line[word.size()] != ' ') {
            return false;
        }
        *rest = line.substr(word.size() + 1);
        return true;
    }
    // Next leaves `at_` just past a line break, so after the last line it equals the size and
    // anything left over shows here.
    bool AtEnd() const { return at_ == text_.size(); }

  private:
    std::string text_;
    size_t at_ = 0;
};

// Numbers off the front of `text`, each followed by one space or the end.
bool TakeNumber(std::string_view* text, long long* value, int base = 10) {
    if (text->empty()) return false;
    // Copied because strtoll needs a terminated string, which a view into the middle of the text
    // is not.
    const std::string digits(text->substr(0, text->find(' ')));
    if (digits.empty()) return false;
    char* end = nullptr;
    // strtoll reports an overflow only through errno and does not clear it, so an older error
    // would look like one.
    errno = 0;
    *value = std::strtoll(digits.c_str(), &end, base);
    // Stopping short of the end means a stray character, as in "12x".
    if (errno != 0 || end != digits.c_str() + digits.size()) return false;
    // The space goes too: "12 34" becomes "34". The last number has no space after it, so the
    // length is capped and the text ends up empty.
    text->remove_prefix(std::min(text->size(), digits.size() + 1));
    return true;
}

// Takes an entry's position or -1 for none: with three faces, -1 to 2 pass. `count` is the number
// of faces announced, not those read so far, because a face may name a bold face that comes later.
bool TakeId(std::string_view* text, int* id, int count) {
    long long value = 0;
    if (!TakeNumber(text, &value) || value < -1 || value >= count) return false;
    *id = static_cast<int>(value);
    return true;
}

// Reads what follows "cover": either "same" with the id of an earlier face, or a number of pages,
// each on a "p" line of its own. `coverage` must come in empty, since pages are added to it.
bool ReadCoverage(Lines& lines, std::string_view rest, const FontChoice& choice,
                  FontCoverage* coverage) {
    long long value = 0;
    if (rest.substr(0, 5) == "same ") {
        rest.remove_prefix(5);
        // Only faces already in `choice` can be named, so the copy below has a finished entry to
        // take from.
        if (!TakeNumber(&rest, &value) || !rest.empty() || value < 0 ||
            value >= static_cast<long long>(choice.faces.size())) {
            return false;
        }
        *coverage = choice.faces[static_cast<size_t>(value)].coverage;
        return true;
    }
    // 0x1100 pages of 256 characters make 0x110000, the whole of Unicode, so no valid file has
    // more.
    if (!TakeNumber(&rest, &value) || !rest.empty() || value < 0 || value > 0x1100) return false;
    for (long long n = 0; n < value; ++n) {
        std::string_view page;
        if (!lines.Expect("p", &page)) return false;
        FontCoverage::Page read;
        long long number = 0;
        // A page starts on a multiple of 256 and above the one before it. FontCoverage::Has
        // searches the pages by halves and would miss characters if they were out of order.
        if (!TakeNumber(&page, &number, 16) || number < 0 || number > 0x10ffff ||
            (number & 0xff) != 0 ||
            (!coverage->Pages().empty() && number <= coverage->Pages().back().first)) {
            return false;
        }
        read.first = static_cast<std::uint32_t>(number);
        for (std::uint32_t& word : read.bits) {
            if (!TakeNumber(&page, &number, 16) || number < 0 || number > 0xffffffffLL)
                return false;
            word = static_cast<std::uint32_t>(number);
        }
        // Nine numbers fill the line, the page's start and eight words of bits; a tenth fails the
        // file.
        if (!page.empty()) return false;
        coverage->AddPage(read);
    }
    return true;
}

}  // namespace

std::string FontChoiceCache::DefaultPath() {
    return CacheFilePath("fonts");
}

std::optional<FontChoice> FontChoiceCache::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // `line` and `rest` are views into the text `lines` owns, so whatever goes into `choice` is
    // copied out of them.
    Lines lines(std::string(std::istreambuf_iterator<char>(in), {}));
    std::string_view line, rest;
    if (!lines.Next(&line) || line != kHeader) return std::nullopt;
    for (const char* name : kEnvironment) {
        // Compared in the order of `kEnvironment`, the one Write uses.
        if (!lines.Next(&line) || line != EnvironmentLine(name)) return std::nullopt;
    }
    FontChoice choice;
    long long count = 0;
    if (!lines.Expect("faces", &rest) || !TakeNumber(&rest, &count) || !rest.empty() || count < 0 ||
        count > 1000) {
        return std::nullopt;
    }
    const int faces = static_cast<int>(count);
    if (!lines.Expect("roles", &rest)) return std::nullopt;
    // The order of the roles is all that tells them apart in the file; Write must list them the
    // same way.
    for (int* role : {&choice.latin, &choice.thai, &choice.cjkJapanese, &choice.cjkKorean,
                      &choice.cjkSimplified, &choice.cjkTraditional}) {
        if (!TakeId(&rest, role, faces)) return std::nullopt;
    }
    if (!rest.empty()) return std::nullopt;
    if (!lines.Expect("others", &rest)) return std::nullopt;
    while (!rest.empty()) {
        int id = -1;
        if (!TakeId(&rest, &id, faces) || id < 0) return std::nullopt;
        choice.others.push_back(id);
    }
    // The first line after the problems and the watched files is read here, looked at below.
    for (;;) {
        if (!lines.Next(&line)) return std::nullopt;
        if (line.substr(0, 8) == "problem ") {
            choice.problems.emplace_back(line.substr(8));
        } else if (line.substr(0, 6) == "watch ") {
            rest = line.substr(6);
            long long stamp = 0;
            if (!TakeNumber(&rest, &stamp) || rest.empty()) return std::nullopt;
            // A path that was missing when the file was written has the stamp -1 and passes while
            // it stays missing; once it appears, the choice is dropped.
            if (Stamp(std::string(rest)) != stamp) return std::nullopt;
        } else {
            break;
        }
    }
    // True while `line` still holds the line that ended the loop above. The first face uses it
    // instead of reading another; with no faces it is left for the check of "end".
    bool pending = true;
    for (int i = 0; i < faces; ++i) {
        if (!pending && !lines.Next(&line)) return std::nullopt;
        pending = false;
        if (line.substr(0, 5) != "face ") return std::nullopt;
        rest = line.substr(5);
        FontChoice::Entry entry;
        long long bold = 0, trueType = 0, index = 0, size = 0, stamp = 0;
        if (!TakeNumber(&rest, &bold) || !TakeNumber(&rest, &trueType) ||
            !TakeNumber(&rest, &index) || !TakeId(&rest, &entry.bold, faces) ||
            !TakeNumber(&rest, &size) || !TakeNumber(&rest, &stamp)) {
            return std::nullopt;
        }
        // The path may contain spaces, so a tab ends it and the rest of the line is the family.
        const size_t tab = rest.find('\t');
        if (tab == std::string_view::npos || tab == 0) return std::nullopt;
        entry.face = {std::string(rest.substr(tab + 1)), std::string(rest.substr(0, tab)),
                      static_cast<long>(index), bold != 0, trueType != 0};
        // A chosen font that was removed or replaced sends the game back to fontconfig.
        long long actualSize = -1;
        // Stamp has to run first, as it fills in the `actualSize` compared after it.
        if (Stamp(entry.face.file, &actualSize) != stamp || actualSize != size) return std::nullopt;
        if (!lines.Expect("cover", &rest) || !ReadCoverage(lines, rest, choice, &entry.coverage))
            return std::nullopt;
        choice.faces.push_back(std::move(entry));
    }
    // With no faces the line is already here, otherwise it is read now. Nothing may follow "end",
    // so a file cut at a line break is refused as well.
    if ((!pending && !lines.Next(&line)) || line != "end" || !lines.AtEnd()) return std::nullopt;
    return choice;
}

bool FontChoiceCache::Write(const std::string& path, const FontChoice& choice,
                            const std::vector<std::string>& watched) {
    if (path.empty()) return false;
    std::ostringstream out;
    out << kHeader << '\n';
    for (const char* name : kEnvironment) out << EnvironmentLine(name) << '\n';
    const int faces = static_cast<int>(choice.faces.size());
    out << "faces " << faces << '\n';
    out << "roles " << choice.latin << ' ' << choice.thai << ' ' << choice.cjkJapanese << ' '
        << choice.cjkKorean << ' ' << choice.cjkSimplified << ' ' << choice.cjkTraditional << '\n';
    out << "others";
    for (int id : choice.others) out << ' ' << id;
    out << '\n';
    // A line break inside a message would start a line Read cannot place, so such a message is
    // left out.
    for (const std::string& problem : choice.problems) {
        if (problem.find('\n') == std::string::npos) out << "problem " << problem << '\n';
    }
    for (const std::string& file : watched) {
        if (file.find('\n') == std::string::npos)
            out << "watch " << Stamp(file) << ' ' << file << '\n';
    }
    // Room for a space, eight hex digits and the terminator, the longest a 32-bit number needs
    // here.
    char word[16];
    for (int i = 0; i < faces; ++i) {
        const FontChoice::Entry& entry = choice.faces[static_cast<size_t>(i)];
        const FontFace& face = entry.face;
        // These two characters separate the fields and lines. A face cannot simply be skipped,
        // because the ids of the roles, of `others` and of the bold faces count on its position,
        // so nothing is written at all.
        if ((face.file + face.family).find_first_of("\t\n") != std::string::npos) return false;
        long long size = -1;
        const long long stamp = Stamp(face.file, &size);
        out << "face " << (face.bold ? 1 : 0) << ' ' << (face.trueType ? 1 : 0) << ' ' << face.index
            << ' ' << entry.bold << ' ' << size << ' ' << stamp << ' ' << face.file << '\t'
            << face.family << '\n';
        // The regional faces of one collection mostly share their characters.
        int same = -1;
        // Finds the first earlier face with equal pages: if faces 1 and 2 both match face 0, each
        // gets "cover same 0". Looking only before `i` means Read has that face by then.
        for (int j = 0; j < i && same < 0; ++j) {
            const auto& a = choice.faces[static_cast<size_t>(j)].coverage.Pages();
            const auto& b = entry.coverage.Pages();
            if (a.size() == b.size() &&
                std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
                    return x.first == y.first && x.bits == y.bits;
                })) {
                same = j;
            }
        }
        if (same >= 0) {
            out << "cover same " << same << '\n';
            continue;
        }
        out << "cover " << entry.coverage.Pages().size() << '\n';
        for (const FontCoverage::Page& page : entry.coverage.Pages()) {
            std::snprintf(word, sizeof word, "%x", page.first);
            out << "p " << word;
            for (std::uint32_t bits : page.bits) {
                std::snprintf(word, sizeof word, " %x", bits);
                out << word;
            }
            out << '\n';
        }
    }
    // Lets Read tell a complete file from one that stops after a whole line.
    out << "end\n";

    return WriteCacheFile(path, out.str());
}

}  // namespace tilerise::sdl
