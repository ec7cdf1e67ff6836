// Stub: to be replaced by the PNG writer.
#include "platform/png.h"

std::string write_png(const std::string&, const Surface&, const DisplayColours&) {
    return "not written";
}
