/*
 * Runs the render command with --steps on small textures, decodes the GIF it writes and holds it
 * against the still picture of the same tile. read_gif copies what giflib decoded into an
 * Animation, and the tests judge frame counts, pixels, delays and looping from that copy. The
 * frame arithmetic is also called directly, then confirmed on a real file. Refused arguments are
 * tried in a scratch folder whose contents must stay as they were.
 */
#include <gif_lib.h>

#include "export/render_steps.h"
#include "program_support.h"

// tilewright render --steps: the tile's making as an animated GIF, read back
// with giflib as a player reads it.

namespace {

constexpr float LINE = 0, BOX = 1;

// Holds copies, so it outlives the giflib handle. frames[k] and controls[k] belong to the same
// image, and colours are indices so that a frame compares directly with a palette PNG.
struct Animation {
    int width = 0;
    int height = 0;
    std::vector<std::array<unsigned char, 3>> palette;
    std::vector<std::vector<unsigned char>> frames;  // the indices of each frame
    std::vector<GraphicsControlBlock> controls;
    bool loops = false;
};

// Gives nothing if the file can't be opened or decoded, or has no global colour map, so callers
// test the result first. A colour map local to one frame is not looked at.
std::optional<Animation> read_gif(const std::filesystem::path& path) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) return std::nullopt;
    std::optional<Animation> animation;
    if (DGifSlurp(gif) == GIF_OK && gif->SColorMap != nullptr) {
        animation.emplace();
        animation->width = gif->SWidth;
        animation->height = gif->SHeight;
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType c = gif->SColorMap->Colors[i];
            animation->palette.push_back({c.Red, c.Green, c.Blue});
        }
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& image = gif->SavedImages[i];
            const std::size_t size = static_cast<std::size_t>(image.ImageDesc.Width) *
                                     static_cast<std::size_t>(image.ImageDesc.Height);
            // The bytes are copied because DGifCloseFile frees them. Each raster is as long as its
            // own image's rectangle, so a last frame smaller than the whole picture fails the
            // comparison with the PNG's indices.
            animation->frames.emplace_back(image.RasterBits, image.RasterBits + size);
            GraphicsControlBlock control{};
            DGifSavedExtensionToGCB(gif, i, &control);
            animation->controls.push_back(control);
            for (int e = 0; e < image.ExtensionBlockCount; ++e) {
                const ExtensionBlock& block = image.ExtensionBlocks[e];
                // An application extension with this 11-byte identifier is how a GIF asks to loop.
                // The bytes carry no terminating zero, so the length is checked first and then
                // given to the string.
                if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                    std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0") {
                    animation->loops = true;
                }
            }
        }
    }
    DGifCloseFile(gif, &error);
    return animation;
}

// Five actions, each in its own part of the tile.
const std::vector<Action> HOUSE{
    {0, 0, 40, 0, 15, LINE},   {0, 5, 10, 15, 12, BOX},  {20, 5, 30, 15, 9, BOX},
    {0, 20, 40, 30, 15, LINE}, {35, 5, 40, 10, 14, BOX},
};

}  // namespace

TEST(RenderStepsProgram, FramesShowEveryNActionsAndTheLastIsRendersPicture) {
    ScratchFolder scratch;
    const std::filesystem::path tex = scratch.put("house.tex", texture_text({{"house", HOUSE}}));
    struct Case {
        std::string options;
        std::optional<int> transparent;
        std::size_t frames;
    };
    // Five actions at two a frame show 2, 4 and then all 5, so the third frame takes the one left
    // over. At one a frame they give five frames.
    const Case cases[] = {
        {"--every 2 --scale 3", std::nullopt, 3},
        {"--transparent 0", 0, 5},  // one action a frame by default
    };
    for (const Case& c : cases) {
        const VerbProgramRun gif =
            run_tilewright("render " + shell_word(tex) + " --tile house --steps " +
                           shell_word(scratch.path / "house.gif") + " " + c.options);
        ASSERT_EQ(gif.status, 0) << gif.both();
        // The still picture needs the same scale or transparency as the animation, or size and
        // palette would differ. The choice covers just the two cases above, so a case with other
        // options must extend it.
        const VerbProgramRun png = run_tilewright(
            "render " + shell_word(tex) + " --tile house -o " + shell_word(scratch.path / "png") +
            (c.transparent ? " --transparent 0" : " --scale 3"));
        ASSERT_EQ(png.status, 0) << png.both();
        const std::optional<PalettePicture> picture =
            read_palette_png(scratch.path / "png/house.png");
        const std::optional<Animation> animation = read_gif(scratch.path / "house.gif");
        ASSERT_TRUE(picture && animation) << c.options;
        EXPECT_NE(gif.out.find(std::to_string(c.frames) + " frames"), std::string::npos) << gif.out;
        ASSERT_EQ(animation->frames.size(), c.frames) << c.options;
        EXPECT_EQ(animation->width, picture->width) << c.options;
        EXPECT_EQ(animation->height, picture->height) << c.options;
        EXPECT_EQ(animation->palette, picture->palette) << c.options;
        EXPECT_EQ(animation->frames.back(), picture->indices) << c.options;
        EXPECT_TRUE(animation->loops);
        for (std::size_t k = 0; k < c.frames; ++k) {
            // GIF delays count hundredths of a second: a tenth for each step, then two seconds on
            // the finished tile.
            EXPECT_EQ(animation->controls[k].DelayTime, k + 1 == c.frames ? 200 : 10) << k;
            EXPECT_EQ(animation->controls[k].TransparentColor,
                      c.transparent ? *c.transparent : NO_TRANSPARENT_COLOR);
        }
        // Each frame draws more of the tile than the one before, and keeps it.
        for (std::size_t k = 1; k < c.frames; ++k) {
            const auto& before = animation->frames[k - 1];
            const auto& now = animation->frames[k];
            EXPECT_NE(before, now) << c.options << " frame " << k;
            for (std::size_t i = 0; i < now.size(); ++i) {
                // This holds because no shape in HOUSE covers another in a different colour. An
                // added action that overlaps one would change a lit pixel and fail here.
                if (before[i] != 0) {
                    ASSERT_EQ(now[i], before[i]) << c.options << " frame " << k;
                }
            }
        }
        std::filesystem::remove_all(scratch.path / "png");
    }
}

TEST(RenderStepsProgram, ByDefaultAnAnimationHasAtMostTwoHundredFrames) {
    struct Case {
        std::size_t actions;
        std::size_t every;
        std::size_t frames;
    };
    // The step is the action count over 200, rounded up and at least 1; the frame count is the
    // actions over the step, rounded up. So 401 actions take a step of 3 and make 133 full frames
    // and one of two actions. No actions still make one frame.
    const Case cases[] = {{0, 1, 1},     {1, 1, 1},     {200, 1, 200},
                          {201, 2, 101}, {401, 3, 134}, {100000, 500, 200}};
    for (const Case& c : cases) {
        EXPECT_EQ(default_actions_a_frame(c.actions), c.every) << c.actions;
        EXPECT_EQ(step_frame_count(c.actions, c.every), c.frames) << c.actions;
    }
    // A tile of 401 actions, drawn whole.
    ScratchFolder scratch;
    std::vector<Action> many;
    for (int i = 0; i < 401; ++i) {
        many.push_back({static_cast<float>(i % 40), static_cast<float>(i / 40),
                        static_cast<float>(i % 40), static_cast<float>(i / 40), 15, LINE});
    }
    const std::filesystem::path tex = scratch.put("many.tex", texture_text({{"many", many}}));
    const VerbProgramRun run =
        run_tilewright("render " + shell_word(tex) + " --tile many --steps " +
                       shell_word(scratch.path / "many.gif"));
    ASSERT_EQ(run.status, 0) << run.both();
    const std::optional<Animation> animation = read_gif(scratch.path / "many.gif");
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->frames.size(), 134u);
}

TEST(RenderStepsProgram, RefusesWhatItCannotDrawAndWritesNothing) {
    ScratchFolder scratch;
    const std::string tex_text = texture_text({{"house", HOUSE}, {"shed", HOUSE}});
    const std::filesystem::path tex = scratch.put("house.tex", tex_text);
    const std::string file = shell_word(tex);
    struct Case {
        const char* what;
        std::string arguments;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"every tile", "--all --steps a.gif", 2, "--steps draws one tile"},
        {"two tiles", "--tile house --tile shed --steps a.gif", 2, "--steps draws one tile"},
        {"no such tile", "--tile barn --steps a.gif", 1, "no tile is named \"barn\""},
        {"over the texture file", "--tile house --steps " + file, 1,
         "it is the texture file being read"},
        {"--every without --steps", "--tile house --every 2", 2, "--every requires --steps"},
        {"--every 0", "--tile house --every 0 --steps a.gif", 2, "--every"},
    };
    scratch.enter();  // a.gif would be written here
    for (const Case& c : cases) {
        const VerbProgramRun run = run_tilewright("render " + file + " " + c.arguments);
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.both();
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << "\n" << run.both();
    }
    // The cases share the folder, so one look after the loop covers them all. The names show that
    // no GIF appeared, and the text shows that the texture file was not overwritten.
    EXPECT_EQ(files_under(scratch.path), (std::set<std::string>{"house.tex"}));
    EXPECT_EQ(read_file(tex), tex_text);
}
