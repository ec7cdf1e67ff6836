/*
 * Encodes an animation into memory with giflib and writes the file in one step at the end.
 * start_gif only checks the options; the first add_gif_frame opens the encoder and puts out the
 * header, and finish_gif closes it and hands the collected bytes to write_new_output. An error
 * stays in the record: later frames are refused, and finish_gif then releases the encoder but
 * writes no file. giflib reaches the record through a pointer, which is set again on entry because
 * the record may move between calls.
 */
#include "files/gif.h"

#include <gif_lib.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// GIF stores its sides in 16 bits. The limit holds for the scaled picture: a width of 320 passes
// at scale 204 (65280) and is refused at 205 (65600).
constexpr int GIF_MAX_SIDE = std::numeric_limits<std::uint16_t>::max();
constexpr int COLOUR_RESOLUTION = 8;

// giflib hands its output to this function, and returning length tells it that all was taken.
// UserData must point to the live record whenever the encoder may write.
int append_bytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* animation = static_cast<GifAnimation*>(gif->UserData);
    animation->bytes.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    return length;
}

// Turns a giflib status into the record's error and returns true on failure, so that callers can
// stop at once. GifErrorString gives null for a code it does not know, hence the spare text.
bool failed(GifAnimation& animation, int status, const char* what) {
    if (status == GIF_OK) return false;
    const char* reason = GifErrorString(animation.encoder ? animation.encoder->Error : 0);
    animation.error = std::string("cannot encode the ") + what + ": " +
                      (reason ? reason : "the GIF encoder failed");
    return true;
}

// Netscape's application block, which makes players loop the animation for ever.
bool put_loop(GifAnimation& animation) {
    GifFileType* gif = animation.encoder;
    const std::array<GifByteType, 3> loop{1, 0, 0};  // sub-block 1: 0 repeats, for ever
    // The leader, the 11-byte name, the data and the trailer must follow in this order; the chain
    // stops at the first that fails.
    return !failed(animation, EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), "loop") &&
           !failed(animation, EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0"), "loop") &&
           !failed(animation, EGifPutExtensionBlock(gif, 3, loop.data()), "loop") &&
           !failed(animation, EGifPutExtensionTrailer(gif), "loop");
}

// The header, the screen and its palette, and the loop, before the first frame.
bool open_encoder(GifAnimation& animation) {
    int error = 0;
    animation.encoder = EGifOpen(&animation, append_bytes, &error);
    // With no encoder there is no Error field to ask, so the reason comes from the local code.
    if (animation.encoder == nullptr) {
        const char* reason = GifErrorString(error);
        animation.error = reason ? reason : "the GIF encoder could not start";
        return false;
    }
    // The loop and timing extensions belong to GIF89, and the version must be set before the
    // screen descriptor is put out.
    EGifSetGifVersion(animation.encoder, true);
    std::array<GifColorType, 256> palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const DisplayColour& colour = animation.colours[i];
        palette[i] = GifColorType{channel_from_level(colour.red), channel_from_level(colour.green),
                                  channel_from_level(colour.blue)};
    }
    // giflib takes only colour counts that are powers of two, which 256 is.
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(palette.size()), palette.data());
    if (map == nullptr) {
        animation.error = "not enough memory for the GIF's palette";
        return false;
    }
    const GifAnimationOptions& options = animation.options;
    const int status = EGifPutScreenDesc(animation.encoder, options.width * options.scale,
                                         options.height * options.scale, COLOUR_RESOLUTION, 0, map);
    // The encoder keeps its own copy of the map, so this one is freed whether or not the call
    // succeeded.
    GifFreeMapObject(map);
    return !failed(animation, status, "screen") && put_loop(animation);
}

}  // namespace

GifAnimation start_gif(const GifAnimationOptions& options, const DisplayColours& colours) {
    GifAnimation animation;
    animation.options = options;
    animation.colours = colours;
    // The products are checked in long long, so the test itself cannot overflow; the int products
    // in open_encoder and add_gif_frame rely on it.
    if (options.width < 1 || options.height < 1 || options.scale < 1) {
        animation.error = "there is no picture to write";
    } else if (static_cast<long long>(options.width) * options.scale > GIF_MAX_SIDE ||
               static_cast<long long>(options.height) * options.scale > GIF_MAX_SIDE) {
        animation.error =
            "the picture would be wider or taller than " + std::to_string(GIF_MAX_SIDE) + " pixels";
    } else if (options.transparent && (*options.transparent < 0 || *options.transparent > 255)) {
        animation.error = "the transparent index must lie in 0-255";
    }
    return animation;
}

bool add_gif_frame(GifAnimation& animation, const Surface& frame, int delay_centiseconds) {
    if (!animation.error.empty()) return false;
    const GifAnimationOptions& options = animation.options;
    // The pixel count is checked too, because the copying loop below indexes the pixels without a
    // test of its own.
    if (frame.width != options.width || frame.height != options.height ||
        frame.pixels.size() <
            static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height)) {
        animation.error = "a frame is not of the animation's size";
        return false;
    }
    if (animation.encoder == nullptr && !open_encoder(animation)) return false;
    // The record may have moved since the last call: giflib writes into it where it is now.
    animation.encoder->UserData = &animation;

    GraphicsControlBlock control{};
    // Each frame is whole: with a transparent index the previous one is cleared
    // first, so that it does not show through.
    control.DisposalMode = options.transparent ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay_centiseconds;
    control.TransparentColor = options.transparent ? *options.transparent : NO_TRANSPARENT_COLOR;
    std::array<GifByteType, 4> extension{};
    const std::size_t length = EGifGCBToExtension(&control, extension.data());
    // The timing applies to the image that follows it, so it goes out before the image descriptor.
    if (failed(animation,
               EGifPutExtension(animation.encoder, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length),
                                extension.data()),
               "frame's timing")) {
        return false;
    }
    const int width = options.width * options.scale;
    const int height = options.height * options.scale;
    // The null map makes the frame use the screen's palette, so all frames share the colours given
    // to start_gif.
    if (failed(animation, EGifPutImageDesc(animation.encoder, 0, 0, width, height, false, nullptr),
               "frame")) {
        return false;
    }
    std::vector<GifPixelType> row(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        // Integer division repeats each source pixel scale times both ways. For a frame 320 wide
        // at scale 3, output pixel (5, 7) comes from source pixel (1, 2), index 2 * 320 + 1 = 641.
        const std::size_t source_row =
            static_cast<std::size_t>(y / options.scale) * static_cast<std::size_t>(frame.width);
        for (int x = 0; x < width; ++x) {
            row[static_cast<std::size_t>(x)] =
                frame.pixels[source_row + static_cast<std::size_t>(x / options.scale)];
        }
        if (failed(animation, EGifPutLine(animation.encoder, row.data(), width), "frame")) {
            return false;
        }
    }
    return true;
}

WriteResult finish_gif(GifAnimation& animation, const std::string& path) {
    if (animation.encoder == nullptr && animation.error.empty()) {
        animation.error = "the animation has no frame";
    }
    // The encoder is closed even after an earlier error, since closing is what frees it. Closing
    // also writes the end of the GIF through append_bytes, so the record's address must be current
    // and the bytes are complete only afterwards.
    if (animation.encoder != nullptr) {
        animation.encoder->UserData = &animation;
        int error = 0;
        // A failure to close is noted only if nothing failed before, so the first reason is the
        // one reported.
        if (EGifCloseFile(animation.encoder, &error) != GIF_OK && animation.error.empty()) {
            const char* reason = GifErrorString(error);
            animation.error = reason ? reason : "the GIF encoder failed";
        }
        animation.encoder = nullptr;
    }
    if (!animation.error.empty()) return {false, "cannot write " + path + ": " + animation.error};
    const WriteResult written = write_new_output(path, animation.bytes);
    if (!written.ok && written.error.empty()) return {false, "cannot write " + path};
    return written;
}
