/*
 * Makes file names out of tile names in two steps: each name is reduced to a short stem of plain
 * characters, then stems that clash are told apart by a number, and the extension is added last.
 * The numbering has to follow the reducing, since different names can share a stem: a/b and a:b
 * both become a_b.
 */
#include "export/safe_names.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <unordered_set>

namespace {

// Room for a numeric suffix and an extension within the common limit of 255 bytes.
constexpr std::size_t MAX_STEM = 200;

bool kept(unsigned char c) {
    return std::isalnum(c) != 0 || c == '-' || c == '_' || c == '.';
}

// In UTF-8 every byte of a character after its first has the form 10xxxxxx.
bool continuation_byte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

std::string folded(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

}  // namespace

std::string safe_file_stem(std::string_view tile_name) {
    std::string stem;
    for (std::size_t i = 0; i < tile_name.size(); ++i) {
        const auto c = static_cast<unsigned char>(tile_name[i]);
        // isalnum depends on the locale, so bytes from 0x80 on are ruled out before it is asked.
        if (c < 0x80 && kept(c)) {
            stem.push_back(static_cast<char>(c));
            continue;
        }
        stem.push_back('_');
        // The rest of a character of several bytes goes with its first byte.
        if (c >= 0xC0) {
            while (i + 1 < tile_name.size() &&
                   continuation_byte(static_cast<unsigned char>(tile_name[i + 1]))) {
                ++i;
            }
        }
    }
    // The stem holds only one-byte characters by now, so the cut cannot split one.
    if (stem.size() > MAX_STEM) stem.resize(MAX_STEM);
    // An empty stem is caught here as well. The names "." and ".." would mean folders.
    if (stem.find_first_not_of('.') == std::string::npos) return "_";
    return stem;
}

std::vector<std::string> unique_names(const std::vector<std::string>& names, bool ignore_case) {
    std::unordered_set<std::string> taken;
    std::unordered_map<std::string, int>
        next_suffix;  // so that many equal names cost no search each
    const auto key = [ignore_case](const std::string& name) {
        return ignore_case ? folded(name) : name;
    };
    std::vector<std::string> unique;
    unique.reserve(names.size());
    for (const std::string& name : names) {
        std::string chosen = name;
        const std::string name_key = key(name);
        if (taken.count(name_key) != 0) {
            // The reference moves the stored number on, so for a, a, a the second becomes a-2 and
            // the third starts its search at 3. The loop is still needed, as a tile may itself be
            // called a-2.
            int& n = next_suffix.try_emplace(name_key, 2).first->second;
            do {
                chosen = name + "-" + std::to_string(n++);
            } while (taken.count(key(chosen)) != 0);
        }
        // Names made here count as taken too: a, a, a-2 becomes a, a-2, a-2-2.
        taken.insert(chosen == name ? name_key : key(chosen));
        unique.push_back(std::move(chosen));
    }
    return unique;
}

std::vector<std::string> tile_file_names(const std::vector<std::string>& tile_names,
                                         std::string_view extension) {
    std::vector<std::string> stems;
    stems.reserve(tile_names.size());
    for (const std::string& name : tile_names) stems.push_back(safe_file_stem(name));
    std::vector<std::string> files = unique_names(stems, true);
    for (std::string& file : files) file.append(extension);
    return files;
}
