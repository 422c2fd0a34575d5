#include "presentation/LanguageFile.h"

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>

#include <nlohmann/json.hpp>

namespace tilerise {

namespace {

using nlohmann::json;

std::uint64_t Word(const unsigned char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    // Little-endian on every machine, so a stamp written on one reads the same on another.
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    return w;
}

std::uint64_t Mix(std::uint64_t acc, std::uint64_t word) {
    constexpr std::uint64_t a = 0x9E3779B185EBCA87u, b = 0xC2B2AE3D27D4EB4Fu;
    return std::rotl(acc + word * b, 31) * a;
}

// A 64-bit digest of every byte of the text. It is checked at every start, so it takes the text
// in four independent lanes of eight bytes (under a quarter of the cost of zlib's CRC-32),
// and any change of a byte, wherever it is, gives another digest but by a 2^-64 chance.
std::uint64_t Digest(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::uint64_t a = 1, b = 2, c = 3, d = 4;
    std::size_t at = 0;
    for (; at + 32 <= size; at += 32) {
        a = Mix(a, Word(p + at));
        b = Mix(b, Word(p + at + 8));
        c = Mix(c, Word(p + at + 16));
        d = Mix(d, Word(p + at + 24));
    }
    std::uint64_t h = size;
    for (std::uint64_t lane : {a, b, c, d}) h = Mix(h ^ std::rotl(lane, 17), lane);
    for (; at + 8 <= size; at += 8) h = Mix(h, Word(p + at));
    for (; at < size; ++at) h = Mix(h, p[at]);
    // The last bytes reach every bit of the digest.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDu;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53u;
    return h ^ (h >> 33);
}

// Reads a language file as a stream of JSON events, building the entries as their rows come
// instead of a tree of the whole file first. It accepts and names what the file's tree would
// give: the whole text must be JSON, the last of a repeated member counts, the faults are
// named in the order language, stamp, list, and of the rows the first at fault.
class Reader : public nlohmann::json_sax<json> {
  public:
    explicit Reader(std::string_view language) : language_(language) {}

    // What is wrong with the file as a file of `language` made from `source`, or nothing.
    std::string Fault(bool parsed, const LanguageSource& source) const {
        if (!parsed) return "it is not valid JSON";
        if (!rootIsObject_) return "its root is not an object";
        if (!languageMatches_) return "it is not the file of " + std::string(language_);
        if (!stamp_.object || !(NamesFile(source.file) || MatchesText(source.text())))
            return "it was made from another translation file";
        if (!listIsArray_) return "its \"list\" is not an array";
        return rowFault_;
    }
    std::vector<LocalizedString> TakeEntries() { return std::move(entries_); }

    bool NamesFile(const std::optional<engine::FileIdentity>& file) const {
        return file && stamp_.bytes == file->size && stamp_.device == file->device &&
               stamp_.inode == file->inode &&
               stamp_.changed == static_cast<std::uint64_t>(file->changedNs);
    }
    bool MatchesText(std::string_view text) const {
        // The size first: a file of another size needs no look at its bytes.
        return stamp_.bytes == text.size() && stamp_.digest && *stamp_.digest == Digest(text);
    }

    bool null() override { return Scalar(Kind::Other); }
    bool boolean(bool value) override {
        flag_ = value;
        return Scalar(Kind::Boolean);
    }
    bool number_integer(number_integer_t) override { return Scalar(Kind::Other); }
    bool number_unsigned(number_unsigned_t value) override {
        number_ = value;
        return Scalar(Kind::Unsigned);
    }
    bool number_float(number_float_t, const string_t&) override { return Scalar(Kind::Other); }
    bool string(string_t& value) override {
        string_ = &value;
        return Scalar(Kind::String);
    }
    bool binary(binary_t&) override { return Scalar(Kind::Other); }
    bool start_object(std::size_t) override { return Open(false); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        Frame& frame = stack_.back();
        frame.member = Member::Other;
        // A repeated member starts over: its last value is the one that counts.
        if (frame.what == What::Root) {
            if (name == "language") {
                frame.member = Member::Language;
                languageMatches_ = false;
            } else if (name == "source") {
                frame.member = Member::Source;
                stamp_ = {};
            } else if (name == "list") {
                frame.member = Member::List;
                listIsArray_ = false;
                entries_.clear();
                rowFault_.clear();
            }
        } else if (frame.what == What::Stamp) {
            if (name == "bytes") {
                frame.member = Member::Bytes;
                stamp_.bytes.reset();
            } else if (name == "digest") {
                frame.member = Member::Digest;
                stamp_.digest.reset();
            } else if (name == "file") {
                frame.member = Member::File;
                stamp_.device.reset();
                stamp_.inode.reset();
                stamp_.changed.reset();
            }
        } else if (frame.what == What::StampFile) {
            frame.member = name == "device"    ? Member::Device
                           : name == "inode"   ? Member::Inode
                           : name == "changed" ? Member::Changed
                                               : Member::Other;
            if (frame.member == Member::Device) stamp_.device.reset();
            if (frame.member == Member::Inode) stamp_.inode.reset();
            if (frame.member == Member::Changed) stamp_.changed.reset();
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    enum class What { Root, Stamp, StampFile, List, Row, Skipped };
    enum class Member {
        Other,
        Language,
        Source,
        List,
        Bytes,
        Digest,
        File,
        Device,
        Inode,
        Changed
    };
    enum class Kind { Boolean, Unsigned, String, Other };
    struct Frame {
        What what;
        Member member = Member::Other;
        std::size_t count = 0;  // elements seen, for an array
    };
    struct Stamp {
        bool object = false;
        std::optional<std::uint64_t> bytes, digest;
        // The file it names, from its "file" object.
        std::optional<std::uint64_t> device, inode, changed;
    };

    // A value that is not an object or an array, in the place the stack says; an object or an
    // array in a place for a value of another kind comes here too, as Kind::Other.
    bool Scalar(Kind kind) {
        if (stack_.empty()) return true;  // a root that is not an object
        Frame& frame = stack_.back();
        switch (frame.what) {
            case What::Root:
                if (frame.member == Member::Language)
                    languageMatches_ = kind == Kind::String && *string_ == language_;
                break;
            case What::Stamp:
                if (frame.member == Member::Bytes && kind == Kind::Unsigned) stamp_.bytes = number_;
                if (frame.member == Member::Digest && kind == Kind::Unsigned)
                    stamp_.digest = number_;
                break;
            case What::StampFile:
                if (kind != Kind::Unsigned) break;
                if (frame.member == Member::Device) stamp_.device = number_;
                if (frame.member == Member::Inode) stamp_.inode = number_;
                if (frame.member == Member::Changed) stamp_.changed = number_;
                break;
            case What::List:
                RowFault(frame.count++, " is not [original, showTranslations, texts...]");
                break;
            case What::Row:
                Element(frame.count++, kind);
                break;
            case What::Skipped:
                break;
        }
        return true;
    }

    // The row's element `index`: its original, its showTranslations, then its texts.
    void Element(std::size_t index, Kind kind) {
        if (index == 0 && kind == Kind::String)
            row_.original = std::move(*string_);
        else if (index == 1 && kind == Kind::Boolean)
            row_.showTranslations = flag_;
        else if (index >= 2 && kind == Kind::String)
            row_.translations.push_back(Translation{std::move(*string_), std::string(language_)});
        else
            (index < 2 ? rowShapeBad_ : rowTextBad_) = true;
    }

    void RowFault(std::size_t index, std::string_view what) {
        if (!rowFault_.empty()) return;
        rowFault_ = "its list[" + std::to_string(index) + "]";
        rowFault_ += what;
    }

    bool Open(bool array) {
        What what = What::Skipped;
        if (stack_.empty()) {
            rootIsObject_ = !array;
            if (!array) what = What::Root;
        } else {
            Frame& frame = stack_.back();
            switch (frame.what) {
                case What::Root:
                    if (frame.member == Member::Source && !array) {
                        stamp_.object = true;
                        what = What::Stamp;
                    } else if (frame.member == Member::List && array) {
                        listIsArray_ = true;
                        what = What::List;
                    }
                    break;
                case What::List:
                    if (array) {
                        rowIndex_ = frame.count++;
                        row_ = LocalizedString{};
                        rowShapeBad_ = rowTextBad_ = false;
                        what = What::Row;
                    } else {
                        RowFault(frame.count++, " is not [original, showTranslations, texts...]");
                    }
                    break;
                case What::Row:
                    Element(frame.count++, Kind::Other);
                    break;
                case What::Stamp:
                    if (frame.member == Member::File && !array) what = What::StampFile;
                    break;
                case What::StampFile:
                case What::Skipped:
                    break;
            }
        }
        stack_.push_back(Frame{what});
        return true;
    }

    bool Close() {
        const Frame frame = stack_.back();
        stack_.pop_back();
        if (frame.what != What::Row) return true;
        if (rowShapeBad_ || frame.count < 2)
            RowFault(rowIndex_, " is not [original, showTranslations, texts...]");
        else if (rowTextBad_)
            RowFault(rowIndex_, " holds a text that is not a string");
        else if (rowFault_.empty())
            entries_.push_back(std::move(row_));
        return true;
    }

    std::string_view language_;
    std::vector<Frame> stack_;
    bool rootIsObject_ = false;
    bool languageMatches_ = false;
    Stamp stamp_;
    bool listIsArray_ = false;
    std::vector<LocalizedString> entries_;
    std::string rowFault_;
    // The row being read; rows cannot be nested in one another.
    LocalizedString row_;
    std::size_t rowIndex_ = 0;
    bool rowShapeBad_ = false, rowTextBad_ = false;
    // The last scalar's value, for the place it stands in.
    bool flag_ = false;
    std::uint64_t number_ = 0;
    string_t* string_ = nullptr;
};

}  // namespace

std::string LanguageFileName(std::string_view language) {
    return std::string(language) + ".json";
}

std::optional<engine::FileIdentity> LanguageFileSource(const std::filesystem::path& path,
                                                       const engine::FileIdentity& before) {
    const auto after = engine::IdentifyFile(path);
    if (!after || *after != before) return std::nullopt;
    // Two seconds: the coarsest change clock of a file system we may meet.
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    if (now - after->changedNs < 2'000'000'000) return std::nullopt;
    return after;
}

std::string WriteLanguageFile(std::string_view source, std::string_view language,
                              const std::vector<LocalizedString>& entries,
                              const std::optional<engine::FileIdentity>& file) {
    using ordered = nlohmann::ordered_json;
    ordered list = ordered::array();
    for (const LocalizedString& entry : entries) {
        ordered row = ordered::array({entry.original, entry.showTranslations});
        for (const Translation& t : entry.translations) row.push_back(t.text);
        list.push_back(std::move(row));
    }
    ordered root = ordered::object();
    root["source"] = ordered{{"bytes", source.size()}, {"digest", Digest(source)}};
    if (file)
        root["source"]["file"] = ordered{{"device", file->device},
                                         {"inode", file->inode},
                                         {"changed", static_cast<std::uint64_t>(file->changedNs)}};
    root["language"] = language;
    root["list"] = std::move(list);
    return root.dump() + "\n";
}

std::optional<std::vector<LocalizedString>> ReadLanguageFile(std::string_view text,
                                                             std::string_view source,
                                                             std::string_view language,
                                                             std::string* why) {
    return ReadLanguageFile(text, LanguageSource{std::nullopt, [source] { return source; }},
                            language, why);
}

std::optional<std::vector<LocalizedString>> ReadLanguageFile(std::string_view text,
                                                             const LanguageSource& source,
                                                             std::string_view language,
                                                             std::string* why) {
    Reader reader(language);
    const bool parsed = json::sax_parse(text, &reader);
    std::string fault = reader.Fault(parsed, source);
    if (!fault.empty()) {
        if (why) *why = std::move(fault);
        return std::nullopt;
    }
    return reader.TakeEntries();
}

}  // namespace tilerise
