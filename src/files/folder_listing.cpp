/*
 * Walks a folder once, keeps the names that pass the extension test and then the regular-file
 * test, and sorts them at the end. File system failures come back as text: a walk that breaks off
 * midway still returns the names found so far, together with the error.
 */
#include "files/folder_listing.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool has_texture_extension(const fs::path& name) {
    // A file named just ".tex" has no extension by the rules of std::filesystem, so it is not
    // listed.
    const std::string extension = name.extension().string();
    constexpr std::string_view WANTED = ".tex";
    return extension.size() == WANTED.size() &&
           std::equal(extension.begin(), extension.end(), WANTED.begin(), [](char a, char b) {
               // Only the name's side is lowered, so WANTED must stay in lower case.
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// Alphabetical whatever the case, as a person reads a list of names; names that
// differ only in case keep the order of their bytes.
bool before_by_name(const std::string& a, const std::string& b) {
    const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    const bool less =
        std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                     [&](char x, char y) { return lower(x) < lower(y); });
    const bool greater =
        std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                     [&](char x, char y) { return lower(x) < lower(y); });
    // "Ab" and "aB" are neither less nor greater once lowered, so their bytes decide and "Ab"
    // comes first.
    return less || (!greater && a < b);
}

}  // namespace

FolderListing list_texture_files(const fs::path& folder) {
    FolderListing listing;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        listing.error = folder.string() + ": " + error.message();
        return listing;
    }
    for (const fs::directory_iterator end; entries != end; entries.increment(error)) {
        if (error) break;
        const fs::path name = entries->path().filename();
        if (!has_texture_extension(name)) continue;
        std::error_code kind_error;
        // An entry whose kind cannot be found out is skipped without an error.
        if (!entries->is_regular_file(kind_error)) continue;  // follows a symbolic link
        listing.names.push_back(name.string());
    }
    // A failed increment turns the iterator into the end one, so the loop can finish without
    // reaching its break.
    if (error) listing.error = folder.string() + ": " + error.message();
    std::sort(listing.names.begin(), listing.names.end(), before_by_name);
    return listing;
}

std::string absolute_folder_text(const fs::path& folder) {
    std::error_code error;
    const fs::path absolute = fs::absolute(folder, error);
    if (error) return folder.string();
    std::string text = absolute.lexically_normal().string();
    // The size test keeps the root "/" from becoming an empty text.
    if (text.size() > 1 && text.back() == '/') text.pop_back();  // "/home/me/." names "/home/me"
    return text;
}
