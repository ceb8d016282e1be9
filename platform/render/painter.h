#pragma once
// Draws on one SDL renderer in canvas units (1920×1080, y down), letterboxed into the renderer's
// output: every vertex is placed by us, so mouse and touch mapping use the same numbers and SDL's own
// logical-size scaling stays off. Keeps the textures of sprites and strings made for this renderer.

#include <SDL.h>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/frame_pixels.h"
#include "platform/render/sprite.h"
#include "platform/render/text_cache.h"

namespace hr {

class Log;

struct CanvasVertex {
    Vec2 position;  // canvas units, y down
    Color color;
    Vec2 uv;
};

// Where the canvas lands in the output: output = offset + canvas × scale.
struct CanvasPlacement {
    float scale = 1.0f;
    Vec2 offset;
    Vec2 toCanvas(Vec2 output) const { return (output - offset) / scale; }
    Vec2 toOutput(Vec2 canvas) const { return offset + canvas * scale; }
};

// The largest 16:9 rectangle centred in an output of that size.
CanvasPlacement letterbox(int outputWidth, int outputHeight);

class Painter {
  public:
    Painter(SDL_Renderer* renderer, Log& log);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // In software, the surface the renderer draws on, so that the painter can draw what SDL does slowly
    // (turned pictures) into its pixels itself; taken at each begin. Null, or a surface of another
    // size or kind of pixel, leaves everything to SDL.
    void setTarget(SDL_Surface* surface) { target_ = surface; }
    // SDL's software renderer: upright copies are its fast path, one call each; a GPU driver wants few
    // calls instead.
    bool software() const { return software_; }
    // Starts a frame: black bars around the canvas where it does not fill the output, the canvas
    // cleared to `background`, drawing clipped to it; each pixel is cleared once. `quality` (0..5) picks
    // texture filtering.
    void begin(Color background, int quality);
    void end();
    const CanvasPlacement& placement() const { return placement_; }
    // Output pixels per canvas unit, for drawing text at its real size.
    float outputScale() const { return placement_.scale; }

    // The texture of a sprite on this renderer, made on first use; nullptr for no sprite.
    SDL_Texture* texture(const Sprite& sprite);
    // Triangles (three indices each) in canvas units; texture may be null for flat colour.
    void drawTriangles(SDL_Texture* texture, const std::vector<CanvasVertex>& vertices,
                       const std::vector<int>& indices);
    // A quad given by its corners (top-left, top-right, bottom-right, bottom-left) with one colour.
    void drawQuad(SDL_Texture* texture, const Vec2 corners[4], Color color, Vec2 uvTopLeft = {0, 0},
                  Vec2 uvBottomRight = {1, 1});
    void fillRect(float x, float y, float width, float height, Color color);
    // An upright slice of a picture: canvas x from left to right, its top at canvas y `top`, texture u
    // from u0 to u1 (and v from 0 to 1).
    struct Column {
        float left, right, top, u0, u1;
    };
    // Slices of one picture, each `height` canvas units tall, of a picture `wholeWidth` units wide (a
    // band of ground following its line): in software the copy at that size is looked up once and each
    // slice copied from it; otherwise each is a quad.
    void drawColumns(SDL_Texture* texture, Color color, float wholeWidth, float height,
                     const std::vector<Column>& columns);

    TextCache& text() { return text_; }
    // Drops the textures of sprites that were released.
    void forgetSprites(const std::vector<uint64_t>& ids);
    // After SDL_RENDER_DEVICE_RESET every texture is gone; they are made again on next use.
    void dropAllTextures();
    size_t textureCount() const { return textures_.size(); }
    // Triangles submitted since begin (for tests and benchmarks).
    int trianglesThisFrame() const { return triangles_; }

    // An area of the output, in pixels.
    struct Bounds {
        float left, top, right, bottom;
        bool holds(const SDL_FPoint& p) const;
    };

  private:
    // What drawing needs to know of a picture beyond its texture: which rows show at all, which run of
    // rows is wholly opaque (drawn without blending), and for an opaque picture whose every row is one
    // colour (a sky) those colours, so it is drawn as filled rows instead of a scaled copy.
    struct PictureRows {
        int width = 1, height = 1;
        int visibleFrom = 0, visibleTo = 0;
        // The columns that show at all.
        int visibleLeft = 0, visibleRight = 0;
        int opaqueFrom = 0, opaqueTo = 0;
        std::vector<SDL_Color> rowColours;
        // For copies of the picture as it is made by us.
        PixelRuns runs;
    };
    static PictureRows rowsOf(const SpritePicture& picture);
    // A turned or mirrored quad shrunk to the rectangle of its picture that shows, so the triangles
    // that draw it cover no more empty texels than they must; false when nothing of it shows.
    bool cropToVisible(SDL_Texture* texture, Vec2 corners[4], Vec2& uvTopLeft, Vec2& uvBottomRight) const;
    // An upright quad of a texture with known rows drawn in pieces (false when it cannot be: mirrored,
    // turned or without rows).
    bool drawByRows(SDL_Texture* texture, const Vec2 corners[4], Color color, Vec2 uvTopLeft,
                    Vec2 uvBottomRight);
    void fillRows(const PictureRows& rows, const Vec2 corners[4], Color color, float vTop, float vBottom);
    void drawQuadPiece(SDL_Texture* texture, const Vec2 corners[4], Color color, Vec2 uvTopLeft,
                       Vec2 uvBottomRight, bool blend);
    // In software, an upright copy at another size than the picture's, or tinted, goes through SDL's
    // scaler pixel by pixel every frame, and one faded by an alpha through its slow modulating blend. A
    // copy made once at the size and tint (alpha included) it is drawn at turns it into a plain row
    // copy; made only for a size asked for in two frames running, so a zooming or pulsing picture does
    // not make one a frame.
    bool copyPrepared(SDL_Texture* texture, const SDL_Vertex* corners, Vec2 wholeSize, bool blend);
    void dropPrepared(SDL_Texture* texture);
    // A turned or mirrored piece mapped onto the frame's pixels by us; false when it cannot be.
    bool drawMappedQuad(SDL_Texture* texture, const Vec2 corners[4], Color color, Vec2 uvTopLeft,
                        Vec2 uvBottomRight, bool blend);
    // Textured triangles, each of one colour, mapped onto the frame's pixels by us; false, with none
    // drawn, when they cannot be.
    bool drawMappedTriangles(SDL_Texture* texture, const std::vector<CanvasVertex>& vertices,
                             const std::vector<int>& indices, bool solid);
    // A triangle or parallelogram of the texture (see drawMappedPicture), corners in output pixels.
    bool drawMapped(SDL_Texture* texture, const Vec2 out[3], const Vec2 uvs[3], bool parallelogram,
                    PixelTint tint, bool blend);
    // Part of a prepared copy onto the frame's pixels by us; false when they are not at hand.
    bool copyToFrame(SDL_Texture* copy, const PixelRuns& runs, int sourceX, int sourceY, int width,
                     int height, int x, int y, bool blend);
    // The frame's pixels, SDL's queued drawing done first so that ours lands on top of it.
    const FramePixels& framePixels();
    void useBlending(SDL_Texture* texture, bool solidColour);
    Vec2 toOutput(Vec2 canvas) const;
    void submit(SDL_Texture* texture, SDL_Vertex* vertices, int vertexCount, const int* indices,
                int indexCount);
    void renderGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                        int indexCount);
    // The triangles cut to the bounds, and when asked cut into pieces the software renderer takes, into
    // clipped_ and clippedIndices_.
    void cutTriangles(const SDL_Vertex* vertices, const int* indices, int indexCount, const Bounds& bounds,
                      bool splitLarge);
    void addTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, bool splitLarge);

    SDL_Renderer* renderer_;
    Log& log_;
    CanvasPlacement placement_;
    SDL_ScaleMode scaleMode_ = SDL_ScaleModeLinear;
    std::unordered_map<uint64_t, SDL_Texture*> textures_;
    std::unordered_set<SDL_Texture*> opaque_;
    std::unordered_map<SDL_Texture*, PictureRows> rows_;
    // In software, the pictures' textures, which the prepared copies read back.
    std::unordered_set<SDL_Texture*> readable_;
    struct PreparedKey {
        SDL_Texture* source = nullptr;
        int width = 0, height = 0;
        uint32_t tint = 0;
        bool operator==(const PreparedKey&) const = default;
    };
    struct PreparedKeyHash {
        size_t operator()(const PreparedKey& key) const;
    };
    struct PreparedCopy {
        SDL_Texture* texture = nullptr;  // null until asked for in two frames running
        uint64_t lastFrame = 0;
        PixelRuns runs;
    };
    // The copy of the texture at that size and tint, made at the second frame running that asks for it;
    // null until then.
    const PreparedCopy* prepared(SDL_Texture* texture, int width, int height, SDL_Color tint);
    // Looked up for every upright piece drawn in software, so by hash.
    std::unordered_map<PreparedKey, PreparedCopy, PreparedKeyHash> prepared_;
    uint64_t frame_ = 0;
    std::vector<SDL_Vertex> scratch_;
    // Triangles cut to the canvas, and the canvas in output pixels.
    std::vector<SDL_Vertex> clipped_, polygon_, spare_;
    std::vector<int> clippedIndices_;
    std::vector<int> gradientIndices_;
    SDL_FRect drawable_{0, 0, 0, 0};
    SDL_Surface* target_ = nullptr;
    // The target's pixels for this frame, clipped to the canvas; unusable when SDL draws everything.
    FramePixels targetPixels_;
    TextCache text_;
    int triangles_ = 0;
    bool reportedRefusal_ = false;
    // Drawing in software. SDL's software renderer draws every pair of triangles that forms an upright
    // rectangle as a rectangle copy, cutting the fractions off its position and its size apart; on whole
    // pixels the pieces of a tiled fill meet without a pixel column between them. It also takes only
    // small textured triangles.
    bool software_ = false;
};

}  // namespace hr
