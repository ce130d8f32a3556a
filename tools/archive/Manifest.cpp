// Manifest parsing: whitespace-separated words, double quotes around a word with spaces.
#include "archive/Manifest.h"

#include <sstream>

namespace {

// Turns manifest text into entries one line at a time: a line is split into words, its first word
// selects the archive name or a raw entry, and the first bad line ends parsing with its number in
// the error. Blank and comment-only lines yield no words and are passed over.
bool SplitWords(const std::string& line, std::vector<std::string>& words) {
    std::size_t i = 0;
    while (i < line.size()) {
        // getline leaves the \r of a CRLF line in place, so it counts as a blank here.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        // A # starts a comment only where a word would begin: a#b stays one word.
        if (line[i] == '#') break;
        std::string word;
        // Quotes count only at the start of a word. "" gives an empty word, and text right after
        // the closing quote becomes a separate word.
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return false;
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(word);
    }
    return true;
}

}  // namespace

// Entries parsed before a failing line stay in the manifest; a later archive line replaces the
// earlier name.
bool ParseManifest(const std::string& text, Manifest& manifest, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::string where = "line " + std::to_string(number) + ": ";
        std::vector<std::string> words;
        if (!SplitWords(line, words)) {
            error = where + "unclosed quote";
            return false;
        }
        if (words.empty()) continue;
        if (words[0] == "archive") {
            if (words.size() != 2) {
                error = where + "expected: archive NAME";
                return false;
            }
            manifest.archiveName = words[1];
        } else if (words[0] == "raw") {
            if (words.size() < 4 || words.size() > 5) {
                error = where + "expected: raw NAME TYPE FILE [METHOD]";
                return false;
            }
            ManifestEntry entry{words[1], words[2], words[3], PackMethod::Smallest, number};
            // Counted in bytes; quotes let a type hold spaces, as in "ab  ".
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
            error = where + "unknown keyword \"" + words[0] + "\"";
            return false;
        }
    }
    return true;
}
