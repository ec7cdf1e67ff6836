// Stub: to be replaced by the upgrade of old texture files.
#include "platform/upgrade.h"

UpgradeResult upgrade_texture_file(const std::filesystem::path&, const std::filesystem::path&) {
    return {};
}
