// Stub: to be replaced by the file rules' implementation.
#include "platform/files.h"

WriteResult write_file_atomic(const std::filesystem::path&, std::string_view,
                              std::optional<std::size_t>) {
    return {};
}
std::optional<std::string> read_file(const std::filesystem::path&) { return std::nullopt; }
bool touch_file(const std::filesystem::path&) { return false; }
std::optional<std::filesystem::path> find_resource(std::string_view,
                                                   const std::filesystem::path&) {
    return std::nullopt;
}
std::filesystem::path default_data_directory(const std::filesystem::path&) { return {}; }
std::string native_path(std::string_view name) { return std::string(name); }
