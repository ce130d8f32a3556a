// Manifest parsing: whitespace-separated words, double quotes around a word with spaces.
#include "packing/Manifest.h"

#include <charconv>
#include <sstream>
#include <string_view>

namespace tolvi {

namespace {

// Turns manifest text into entries line by line and stops at the first bad line. ParseManifest
// splits a line with SplitWords, handles archive and raw itself and finds the other keywords in
// Forms, whose fixedWords gives both the least number of words and the index where ParseOptions
// takes over. The helpers report a bare failure or reason, to which ParseManifest adds the line
// number and, for the forms, the usage. Words keep no trace of their quotes, so a quoted word is
// later treated like a plain one. Entries read before a failure stay in the manifest.
bool SplitWords(const std::string& line, std::vector<std::string>& words) {
    std::size_t i = 0;
    while (i < line.size()) {
        // The carriage return counts as a blank, so lines ending in CR LF parse like the others.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        // A # starts a comment only where a word would start; inside a word, as in a#1.png, it is
        // kept.
        if (line[i] == '#')
            break;
        std::string word;
        if (line[i] == '"') {
            // There are no escapes: the next quote closes the word, and text right after it starts
            // a new word. Two quotes in a row give an empty word, not none.
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos)
                return false;
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        }
        words.push_back(word);
    }
    return true;
}

// The whole text as one whole number.
bool ParseInt(std::string_view text, std::int32_t& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not belong to the number, so stop == end
    // is what rejects "12x". It also refuses a leading plus sign or space, and reports a value
    // outside 32 bits as an error.
    return error == std::errc() && stop == end && !text.empty();
}

// "A,B" as two whole numbers.
bool ParsePair(std::string_view text, std::int32_t& a, std::int32_t& b) {
    const std::size_t comma = text.find(',');
    // The split is at the first comma, so "1,2,3" fails on "2,3". A failure in the second half
    // leaves `a` already changed.
    return comma != std::string_view::npos && ParseInt(text.substr(0, comma), a) && ParseInt(text.substr(comma + 1), b);
}

// The words after an entry's fixed ones: at=, offset=, cue= (animations), a method, and for
// animations the frame files. False with the reason.
bool ParseOptions(const std::vector<std::string>& words, std::size_t from, ManifestEntry& entry, std::string& error) {
    for (std::size_t i = from; i < words.size(); ++i) {
        const std::string& word = words[i];
        const std::size_t equals = word.find('=');
        const std::string key = equals == std::string::npos ? "" : word.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : word.substr(equals + 1);
        // A key that the entry's kind does not take falls through to the closing "unexpected word"
        // error, because the method and frame branches accept only words without an equals sign.
        if (key == "at" && entry.kind != EntryKind::Sound && entry.kind != EntryKind::Script) {
            // The comma operator sets the reason first and then returns false.
            if (!ParsePair(value, entry.x, entry.y))
                return error = "expected at=X,Y", false;
        } else if (key == "offset" && (entry.kind == EntryKind::Picture || entry.kind == EntryKind::Cutout)) {
            if (!ParsePair(value, entry.dx, entry.dy))
                return error = "expected offset=DX,DY", false;
        } else if (key == "cue" && entry.kind == EntryKind::Animation) {
            // The first colon splits the cue, so the sound's name may contain more of them but may
            // not be empty.
            const std::size_t colon = value.find(':');
            std::int32_t frame = 0;
            if (colon == std::string::npos || colon + 1 == value.size() ||
                !ParseInt(std::string_view(value).substr(0, colon), frame)) {
                return error = "expected cue=FRAME:SOUND", false;
            }
            // Tested before the frame branch, so a bare method name in an animation line is never
            // taken as a frame file.
            entry.cues.emplace_back(frame, value.substr(colon + 1));
        } else if (const auto method = ParsePackMethod(word); method && equals == std::string::npos) {
            entry.method = *method;
        } else if (entry.kind == EntryKind::Animation && equals == std::string::npos) {
            ManifestFrame frame{word, 0, 0};
            const std::size_t at = word.rfind('@');
            if (at != std::string::npos) {
                frame.path = word.substr(0, at);
                if (!ParsePair(word.substr(at + 1), frame.dx, frame.dy))
                    return error = "expected FILE@DX,DY", false;
            }
            entry.frames.push_back(frame);
        } else {
            return error = "unexpected word \"" + word + "\"", false;
        }
    }
    // Checked after the loop because frame files may stand anywhere among the options.
    if (entry.kind == EntryKind::Animation && entry.frames.empty())
        return error = "an animation needs frame files", false;
    return true;
}

// The shape of an entry line that can carry options; raw is not among them, as it takes nothing
// but a method after its file.
struct EntryForm {
    const char* keyword;
    EntryKind kind;
    std::size_t fixedWords;  // keyword included
    const char* usage;
};

// An animation fixes only its keyword and name; its files are gathered by ParseOptions, so they
// can mix with the options.
constexpr EntryForm Forms[] = {
    {"picture", EntryKind::Picture, 4, "picture NAME TYPE FILE [at=X,Y] [offset=DX,DY] [METHOD]"},
    {"animation", EntryKind::Animation, 2, "animation NAME FILE[@DX,DY]... [at=X,Y] [cue=FRAME:SOUND]... [METHOD]"},
    {"cutout", EntryKind::Cutout, 4, "cutout NAME PICTURE MASKFILE [at=X,Y] [offset=DX,DY] [METHOD]"},
    {"sound", EntryKind::Sound, 3, "sound NAME FILE [METHOD]"},
    {"script", EntryKind::Script, 3, "script NAME FILE [METHOD]"},
};

}  // namespace

bool ParseManifest(const std::string& text, Manifest& manifest, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines are counted too, so the number matches the line in the text.
        ++number;
        const std::string where = "line " + std::to_string(number) + ": ";
        std::vector<std::string> words;
        if (!SplitWords(line, words)) {
            error = where + "unclosed quote";
            return false;
        }
        if (words.empty())
            continue;
        if (words[0] == "archive") {
            if (words.size() != 2) {
                error = where + "expected: archive NAME";
                return false;
            }
            // A later archive line replaces the name given by an earlier one.
            manifest.archiveName = words[1];
        } else if (words[0] == "raw") {
            if (words.size() < 4 || words.size() > 5) {
                error = where + "expected: raw NAME TYPE FILE [METHOD]";
                return false;
            }
            ManifestEntry entry;
            entry.name = words[1];
            entry.type = words[2];
            entry.path = words[3];
            entry.line = number;
            // The type is later packed into a tag from exactly four characters.
            if (entry.type.size() != 4) {
                error = where + "type \"" + entry.type + "\" must have four characters";
                return false;
            }
            if (words.size() == 5) {
                const auto method = ParsePackMethod(words[4]);
                if (!method) {
                    error = where + "unknown method \"" + words[4] + "\" (smallest, stored, lzss, huffman)";
                    return false;
                }
                entry.method = *method;
            }
            manifest.entries.push_back(entry);
        } else {
            const EntryForm* form = nullptr;
            for (const EntryForm& candidate : Forms) {
                if (words[0] == candidate.keyword)
                    form = &candidate;
            }
            if (form == nullptr) {
                error = where + "unknown keyword \"" + words[0] + "\"";
                return false;
            }
            // Must come before the words are read by index below; a picture's 4 fixed words cover
            // words[3].
            if (words.size() < form->fixedWords) {
                error = where + "expected: " + form->usage;
                return false;
            }
            ManifestEntry entry;
            entry.name = words[1];
            entry.kind = form->kind;
            // Kept so that errors found later, while the files are read, can still name the line.
            entry.line = number;
            if (form->kind == EntryKind::Picture) {
                entry.type = words[2];
                entry.path = words[3];
                if (entry.type != "gla0" && entry.type != "fon0" && entry.type != "fons") {
                    error = where + "a picture's type is gla0, fon0 or fons";
                    return false;
                }
            } else if (form->kind == EntryKind::Cutout) {
                entry.picture = words[2];
                entry.path = words[3];
            } else if (form->kind != EntryKind::Animation) {
                entry.path = words[2];
            }
            std::string reason;
            if (!ParseOptions(words, form->fixedWords, entry, reason)) {
                error = where + reason + " (" + form->usage + ")";
                return false;
            }
            manifest.entries.push_back(entry);
        }
    }
    return true;
}

}  // namespace tolvi
