/*
 * Loads each named file in turn and sorts the outcome into two lists, one of sound files and one
 * of problems. Both are printed after the progress line has ended, problems first. One bad file
 * does not stop the run; it only turns the final status to failed.
 */
#include "export/check.h"

#include <string>

#include "export/texture_source.h"
#include "text/text.h"

namespace {

constexpr const char* PREFIX = "tilewright check: ";

std::string count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

int run_check(const CheckOptions& options, const VerbContext& context) {
    bool all_sound = true;
    std::string sound;  // both listed once the progress line is over
    std::string problems;
    Progress progress = start_verb_progress(context, "check", "files", options.files.size());
    std::size_t done = 0;
    for (const std::filesystem::path& file : options.files) {
        // A fresh source for each file, so nothing of the one before shows in its line.
        TextureSource source;
        const SourceLoad load = load_texture_source(file, context.data_directory,
                                                    EarlierVersionColours::AS_READ, source);
        const std::string name = safe_text(file.string());
        // Tested before ok, so that an empty file is listed as sound whatever ok says and leaves
        // the status alone.
        if (load.empty_file) {
            sound += name + ": empty: the editor starts a new document in it\n";
        } else if (!load.ok) {
            problems += PREFIX + safe_text(load.error) + '\n';
            all_sound = false;
        } else if (source.earlier_version) {
            sound += name + ": sound, of the earlier version (14 palette entries): the editor " +
                     "upgrades it to 256 when it opens it\n";
        } else {
            sound += name + ": sound, " + count(source.names.size(), "tile", "tiles") + ", " +
                     count(static_cast<std::size_t>(source.palette_entries), "palette entry",
                           "palette entries") +
                     "\n";
        }
        // Reached for bad files as well, so the count ends at the number of files.
        show_progress(progress, ++done, ProgressClock::now());
    }
    end_progress(progress, done, ProgressClock::now());
    context.err << problems;
    context.out << sound;
    return all_sound ? VERB_OK : VERB_FAILED;
}
