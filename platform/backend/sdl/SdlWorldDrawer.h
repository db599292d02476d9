#pragma once
// Draws the world through every active camera, lowest depth first: mesh and
// sprite renderers and particles of the layers the camera draws are projected
// on the CPU and submitted as triangles, in sorting layer and order, then
// farthest first. Each sub-mesh takes its own material. Sprite masks clip the
// renderers that interact with them (sprites by their rule, meshes whose
// shader is a masked one); a camera's post-processing brightness and colour
// balance multiply what it draws, and its vignette darkens the edges towards
// the vignette colour. Plain and mask-clipped triangles of consecutive meshes
// go out in one call, across cameras that do not clear (which the software
// renderer fills by row spans, opaque runs nearest first), what
// lies wholly outside the image is left out, and so are the triangles of a
// closed mesh turned away from the camera; a mesh's screen triangles are kept
// from one frame to the next while nothing they come from changes. Missing
// models draw as a box in their material colour and missing sprites as a
// plate in their colour, each with its short name. A camera whose image is taken (a target texture or image effects,
// see CameraImage.h) draws into a renderer target that is read back for it.
// A frame is planned before it is painted; while the plan stays the same
// from frame to frame (the player standing) the picture painted from it is
// kept and copied instead (see SdlKeptPicture.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/SdlKeptPicture.h"
#include "platform/backend/sdl/SdlMaskClip.h"
#include "platform/backend/sdl/SdlPainter.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/CameraImage.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {

class Camera;
class GameObject;
class Material;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class PostProcess;
class RenderTexture;
class SdlTextureCache;
class Transform;

class SdlWorldDrawer {
public:
    SdlWorldDrawer(SdlPainter& painter, SdlTextureCache& textures)
        : _painter(painter), _textures(textures), _picture(painter.Renderer()) {}
    ~SdlWorldDrawer();
    SdlWorldDrawer(const SdlWorldDrawer&) = delete;
    SdlWorldDrawer& operator=(const SdlWorldDrawer&) = delete;

    // With `clear`, the picture is first cleared to opaque black, as the
    // window clears it, but under the world: where nothing covers it.
    void DrawAll(float renderWidth, float renderHeight, bool clear = false);
    // For a frame whose world a cover hides, nothing painted: once the tree's
    // shape stood still for a frame, the collection is brought up to date as
    // a drawn frame would, and once the renderers and the cameras' views
    // stood still too, the cameras are planned if anything changed since
    // their last plan. The frame that shows the world again (a new floor's
    // first) then finds its walk, records and mesh triangles made, and
    // mostly paints.
    void PlanHidden(float renderWidth, float renderHeight);
    // One camera now, within a frame's drawing (from an image effect) or between frames.
    void Render(Camera& camera);
    // Whether the last frame's world began as a copy of the kept picture
    // rather than painted (tests and measurements tell the two apart).
    bool Copied() const { return _copied; }
    // How many mesh images were worked out so far (tests tell a frame that
    // only paints from one that works its meshes out again).
    uint64_t ImagesBuilt() const { return _imageBuilds; }
    // The renderers the last frame found, shown or not, in walk order (tests compare a
    // walk kept from frame to frame with one made afresh).
    const auto& Collected() const { return _entries; }
    // The next frame walks the whole tree and paints the whole world again,
    // as a new drawer would.
    void Forget();
    // Plans on `group` rather than the painter's, sharing the meshes out
    // from `fewest` items up (tests share out the planning of small scenes).
    void PlanOn(ForkJoin& group, size_t fewest) {
        _group = &group;
        _fewestShared = fewest;
    }

private:
    // A renderer of an active object, found once a frame for every camera,
    // and whether it shows (a renderer that comes to show or ceases to
    // keeps its place in the list).
    struct Entry {
        int layer;
        bool shown;
        int sortingLayer;
        int sortingOrder;
        Vector3 position;
        MeshRenderer* mesh;
        SpriteRenderer* sprite;
        ParticleSystem* particles;
        // A mesh's local-to-world matrix, found on the walk.
        Matrix4x4 toWorld;
        bool operator==(const Entry&) const = default;
    };
    // An active object of the kept walk: where its parent stands in it, the
    // pose its position and world matrix were worked out from, its layer and
    // renderers (a range of `_walkRenderers`), and where its subtree ends in
    // the walk with the shape stamp the subtree was walked under.
    struct WalkNode {
        const Transform* transform;
        int parent;
        const GameObject* object;
        uint32_t firstRenderer = 0, renderers = 0;
        uint32_t end = 0;
        uint64_t stamp = 0;
        Vector3 localPosition;
        Quaternion localRotation;
        Vector3 localScale;
        Vector3 position;
        Matrix4x4 world;
        int layer = 0;
        bool positionKnown = false, worldKnown = false;
    };
    // A renderer of a walked object (meshes first, then sprites, then
    // particles), what it was last read to sort by, whether it shows
    // (enabled, and particles alive) and its entry in `_entries` if so.
    struct WalkRenderer {
        MeshRenderer* mesh;
        SpriteRenderer* sprite;
        ParticleSystem* particles;
        int sortingLayer = 0, sortingOrder = 0;
        int entry = -1;
        bool shown = false;
    };
    struct MeshRecord;
    struct Item {
        int sortingLayer;
        int sortingOrder;
        float distance;
        int sequence;
        const Entry* entry;
        // Where the item stands among those built, before the sort.
        int place;
        // Whether it is in view; and, while the group plans, whether its
        // record's mesh is left to be measured on the drawing thread.
        bool shown;
        bool waiting;
        // Whether it is brought up in a piece of its own, first.
        bool heavy;
        // A mesh's record for this camera, refreshed while the item was
        // built (none for a renderer without a mesh), and the one it was
        // listed with.
        MeshRecord* record;
        MeshRecord* own;
    };
    // A camera's items as listed from the entries (before the view test),
    // with their records in that order and the heavy ones, kept from frame
    // to frame while the entries that show and their layers stand.
    struct Listing {
        const Camera* camera = nullptr;
        unsigned frame = 0;
        uint64_t entries = 0;
        uint32_t layers = 0;
        // Whether this frame took last frame's list, whole or in part (the
        // records it took are marked as planned where they are brought up).
        bool again = false;
        std::vector<Item> items;
        std::vector<MeshRecord*> records;
        std::vector<uint32_t> heavy;
    };
    // The camera's listing brought up to date (its records planned, in order).
    std::vector<Item>& ListItems(const Camera& camera, uint32_t layers);
    std::vector<Listing> _listings;
    Listing* _listed = nullptr;
    // Changes whenever an entry comes or goes, shows or ceases to, or changes its layer.
    uint64_t _entriesStamp = 0;
    // The stamp as the last frame's planning ended, and the first entry
    // that changed what the cameras' lists take from it since (0 once the
    // entries moved in memory: no list points into them then).
    struct EntriesSince {
        uint64_t stamp = 0;
        size_t first = 0;
    };
    EntriesSince _entriesSince;
    // A change of the entries from `first` on, as the stamp tells it.
    void EntriesChanged(size_t first);
    // The drawing camera for this frame: camera space from world by one
    // matrix and the lens worked out once, not per point.
    struct View {
        Matrix4x4 worldToCamera;
        float focal = 1.0f;
        float aspect = 1.0f;
        float nearClip = 0.0f;
        float farClip = 0.0f;
        bool operator==(const View&) const = default;
    };
    // Where a camera whose image is taken draws, and what to go back to.
    struct ImageTarget {
        SDL_Texture* previous = nullptr;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        float screenWidth = 0.0f, screenHeight = 0.0f;
    };
    struct TargetTexture {
        int width, height;
        SDL_Texture* texture;
    };
    struct MeshImage;
    // What one sorted item paints, worked out before anything is painted.
    struct Step {
        enum class Kind { Mesh, MissingMesh, Texture, Plate, Placeholder, Particles };
        Kind kind;
        const Entry* entry;
        // A mesh's triangles, brought up to date.
        const MeshImage* image;
        // A sprite's screen quad, colour (the plate's when not textured), texture and mask rule.
        SdlQuad quad;
        Color color;
        SDL_Texture* texture;
        SpriteMaskInteraction rule;
    };
    // A camera's part of the frame.
    struct CameraPlan {
        Camera* camera = nullptr;
        View view;
        Color post = Color::White();
        const PostProcess* effects = nullptr;
        std::vector<SdlPolygon> masks;
        std::vector<Step> steps;
        // How many of the steps the frame's key tells.
        size_t told = 0;
    };
    // Draws the cameras one by one; with `keep`, when none has its image
    // taken, plans them all first and keeps the picture while the plan stays.
    void DrawCameras(const std::vector<Camera*>& cameras, bool keep);
    // Plans a camera under the present image size, adding to `_key` what the
    // picture is painted from up to the first step the key cannot tell
    // (live particles, stand-ins that note themselves each frame).
    void Plan(Camera& camera, CameraPlan& plan);
    // Paints the camera's clear and steps; with `keep`, keeps the picture
    // on reaching the first step the key does not tell.
    void Paint(const CameraPlan& plan, bool keep);
    void PaintSteps(const CameraPlan& plan, size_t from, bool keep);
    // An opaque fill of the whole picture joined to the waiting triangles:
    // the farthest thing of their nearest-first run, it writes only the
    // pixels nothing painted after it covers.
    void ClearUnder(const Color& colour);
    // The vignette of the first camera that has one, over the finished image.
    void PaintVignette(const std::vector<CameraPlan>& plans);
    // Redirects the drawing into a target for a camera whose image is taken.
    std::optional<ImageTarget> BeginImage(Camera& camera);
    // Reads the drawn image back and hands it on: into the camera's target,
    // or through its effects to the target or over the screen.
    void EndImage(Camera& camera, const ImageTarget& image);
    SDL_Texture* TargetOfSize(int width, int height);
    // Brings `_entries` up to date: the tree walked again first when its
    // shape changed (World::StructureVersion), then what the world noted as
    // changed since the last collection (World::ChangesSince) read again,
    // and only the entries it touches written again; every renderer of the
    // walk has one, shown or not, so one that comes to show or ceases to
    // (particles that come alive, a renderer switched on) only rewrites its own.
    void Collect();
    // Whether the last collection changed which renderers show (or walked
    // the tree again).
    bool _listChanged = false;
    // The cameras and views of the last hidden frame (known once one was
    // seen since the last drawn frame), and whether the renderers or views
    // changed since the last plan.
    std::vector<std::pair<const Camera*, View>> _hiddenViews;
    bool _hiddenKnown = false;
    bool _hiddenStale = false;
    // The tree's shape as the last frame left it.
    uint64_t _hiddenShape = 0;
    // Reads a walked object's pose again, true when it changed; and its
    // layer and renderers' facts, true when one came to show or ceased to.
    bool ReadPose(size_t node);
    bool ReadFacts(size_t node);
    // Lists the renderers of the walk's nodes from `from` on afresh, after
    // the entries of those before it.
    void ListEntries(size_t from);
    void WriteEntry(size_t node, const WalkRenderer& renderer);
    // The table from walked objects to their nodes, brought up to date
    // after each walk, which kept the nodes before `from` of the last.
    void IndexWalk(size_t from);
    int FindNode(const GameObject* object) const;
    // Adds the object and its active descendants that carry renderers, or
    // lead to ones that do, to the kept walk. `last` is the object's node in
    // the last walk, if found: its subtree is taken whole while its shape
    // stamp stands, and otherwise its pose and what was worked out from it.
    void Walk(GameObject* object, int parent, int last);
    // Walks `children` under the node `parent`, finding each among the last
    // walk's nodes from `next` up to `end` (the children of the node
    // `parent` took over), which mostly stand in the same order.
    void WalkChildren(std::span<GameObject* const> children, int parent, uint32_t next, uint32_t end);
    // Takes the last walk's subtree at `from` whole, under the node `parent`.
    void KeepSubtree(uint32_t from, int parent);
    // A walked object's world matrix and position, worked out as its
    // transform does (the same products in the same order) from its parent's,
    // again only when its pose or an ancestor's changed.
    const Matrix4x4& NodeWorld(size_t node);
    const Vector3& NodePosition(size_t node);
    // Sorts `_items`, or finds them still in last frame's order for this camera.
    void SortItems(const Camera& camera);
    void SetView(const Camera& camera);
    std::vector<SdlPolygon> MaskOutlines(const Camera& camera) const;
    // A sub-mesh's colour (alpha kept only where its shader blends) and mask rule.
    struct Look {
        Color color;
        SpriteMaskInteraction rule;
        bool operator==(const Look&) const = default;
    };
    // A mesh's screen triangles, three points each, farthest first, with
    // their colours: plain ones and mask-clipped ones. Kept per renderer and
    // camera with the view, size and brightness they were worked out under,
    // so a frame in which neither the mesh's object, nor the camera, nor the
    // colours moved (the floor's tiles and walls while the player stands)
    // reuses them.
    struct MeshImage {
        View view;
        float width = 0.0f, height = 0.0f;
        Color post;
        // The plain triangles' corners as the painter takes them, and
        // whether every one is opaque.
        std::vector<SdlFillVertex> corners;
        bool opaque = true;
        std::vector<SdlPoint> maskedPositions;
        std::vector<Color> maskedColors;
        // The masked triangles cut to the masks, as pieces' corners and the
        // pieces' triangles (from the first corner), whether every corner is
        // opaque, and the stamp of the masks they were cut to (0: not cut).
        std::vector<SdlFillVertex> clippedCorners;
        std::vector<int> clippedIndices;
        bool clippedOpaque = true;
        uint64_t clippedUnder = 0;
        // Changes whenever the triangles are worked out again.
        uint64_t version = 0;
        // Every triangle of the mesh (as listed), farthest first when last
        // worked out: mostly still in order the next time.
        std::vector<uint32_t> order;
        // Whether its triangles paint the whole image in one opaque colour
        // (a sky around the camera), whatever their corners.
        bool covers = false;
    };
    struct ImageKey {
        const MeshRenderer* renderer;
        const Camera* camera;
        bool operator==(const ImageKey&) const = default;
    };
    struct ImageKeyHash {
        size_t operator()(const ImageKey& k) const {
            return std::hash<const void*>()(k.renderer) * 31u ^ std::hash<const void*>()(k.camera);
        }
    };
    // What planning found of one renderer under one camera, kept from frame
    // to frame behind cheap checks of what it came from: the mesh's facts
    // while the renderer holds the same mesh with lists of the same lengths,
    // the looks while every sub-mesh keeps its material and the material its
    // stamp, the bounding sphere in the world while the matrix stands, and
    // the triangles while none of these nor the view changed.
    struct MeshRecord {
        // What every frame reads comes first, to share the fewest cache lines.
        ImageKey key{};
        const Mesh* meshAddress = nullptr;
        // Held weakly: the same owner tells the same mesh without locking it.
        std::weak_ptr<Mesh> mesh;
        size_t vertices = 0, indices = 0, colors = 0;
        bool usable = false;
        bool closed = false;
        bool placed = false;
        // Whether the image has masked triangles, which cost the most to bring up.
        bool masked = false;
        // Whether `image` was worked out from the mesh, looks and matrix here.
        bool built = false;
        // Whether this frame worked `image` out again, before the frame's
        // order gave it its version.
        bool fresh = false;
        float reach = 0.0f;
        // The bounding sphere, in the world.
        Vector3 centre;
        float radius = 0.0f;
        Matrix4x4 toWorld;
        // The last frame that planned it, and where in that frame's order.
        unsigned frame = 0;
        size_t order = 0;
        // Each sub-mesh's material and its stamp when the looks were read.
        struct Source {
            const Material* material;
            uint64_t stamp;
            bool operator==(const Source&) const = default;
        };
        std::vector<Source> sources;
        std::vector<Look> looks;
        MeshImage image;
    };
    // The renderer's record under the planning camera, found by the order
    // of the last frame (which mostly repeats) before the table.
    MeshRecord& Record(const MeshRenderer& renderer);
    // Brings the record's facts and sphere up to date. Without `measure` it
    // leaves a record whose mesh must be measured again (which writes the
    // shared facts) as it was and says so by false; otherwise it writes
    // only the record.
    bool Refresh(MeshRecord& record, const MeshRenderer& renderer, const Matrix4x4& toWorld, bool measure);
    // Ends a frame's planning, drawn or hidden: what no camera planned in it
    // (records, orders, masks, listings) is forgotten, and the frame counted.
    void EndPlanning();
    // Forgets the records of renderers no frame planned since the last time.
    void ForgetRecords();
    struct Scratch;
    // The looks of the renderer's sub-meshes.
    static void FindLooks(const MeshRenderer& renderer, int subMeshes, std::vector<Look>& looks);
    // A mesh's screen triangles, brought up to date here unless `brought`
    // (by BringUp) and given their version in the frame's order; null when
    // it lies out of view. `missing` tells a model that draws as its
    // stand-in instead.
    const MeshImage* PlanMesh(MeshRenderer& renderer, const Matrix4x4& toWorld, MeshRecord* record, bool brought,
                              bool& missing);
    // Brings a record's looks and screen triangles up to date under the
    // planning view; true when the triangles were worked out again. It
    // writes only the record and `scratch`, so that the planning group's
    // threads can share the records of a frame out.
    bool BringUp(MeshRecord& record, const MeshRenderer& renderer, const Matrix4x4& toWorld, Scratch& scratch) const;
    // The group that plans: the painter's unless a test gave one.
    ForkJoin& PlanningGroup() const { return _group != nullptr ? *_group : _painter.FillThreads(); }
    void DrawMissingMesh(MeshRenderer& renderer, const Matrix4x4& toWorld);
    // Whether the image's triangles fill every pixel centre in one opaque
    // colour; its rows are shared out over the planning group.
    bool CoversImage(const MeshImage& image) const;
    // Projects, sorts and colours the mesh's triangles by `looks` (the
    // stand-in box when missing), leaving out those turned away with `cull`;
    // the image's order of last time is where the sort begins.
    void BuildImage(const MeshRenderer& renderer, const Matrix4x4& toWorld, bool missing, bool cull,
                    const std::vector<Look>& looks, MeshImage& image, Scratch& scratch) const;
    // Joins an image's plain triangles and its masked ones as cut to the
    // masks to the waiting ones (the image is read as the batch is drawn).
    void Emit(const MeshImage& image);
    // Makes the batch's lists hold at least so many corners and indices.
    void Room(size_t corners, size_t indices);
    // Copies the emitted images' triangles into the batch.
    void CopyPending();
    // Cuts the image's masked triangles to the masks (their colours times
    // `post`), as DrawClipped does, into the image's clipped pieces.
    static void ClipImage(MeshImage& image, SdlMaskClip& masks, const Color& post);
    // The planning camera's masks and their stamp: a number for each outline
    // set a camera is planned under, new whenever its outlines change, so an
    // image cut under the same stamp is cut to the same outlines.
    void StampMasks(const Camera& camera, const std::vector<SdlPolygon>& masks);
    // Joins upright fills to the waiting triangles, drawn as FillQuads draws them.
    void EmitQuads(const std::vector<SdlQuad>& quads, const std::vector<Color>& colors);
    // A sprite's step; false when it draws nothing.
    bool PlanSprite(SpriteRenderer& renderer, bool masksEmpty, Step& step);
    void DrawParticles(ParticleSystem& particles);
    // Plain triangles (three points each) under a mask rule, cut to the
    // masks and joined to the triangles waiting for one call.
    void DrawClipped(const std::vector<SdlPoint>& positions, const std::vector<Color>& colors,
                     SpriteMaskInteraction rule);
    // Cuts the triangles so under `masks`, their colours times `post`, adding
    // the pieces' corners and triangles to the lists given (and clearing
    // `opaque` unless every corner added is).
    static void Cut(SdlMaskClip& masks, const std::vector<SdlPoint>& positions, const std::vector<Color>& colors,
                    const Color& post, SpriteMaskInteraction rule, std::vector<SdlFillVertex>& intoCorners,
                    bool& opaque, std::vector<int>& intoIndices);
    // Camera space of a point, and the screen point of a camera-space one.
    Vector3 ToCamera(const Vector3& world) const { return _view.worldToCamera.MultiplyPoint3x4(world); }
    SdlPoint ToScreen(const Vector3& c) const;
    // The bounding sphere in the world of a mesh whose vertices lie within
    // the squared radius `reach` of its origin before `toWorld`.
    static void Sphere(const Matrix4x4& toWorld, float reach, Vector3& centre, float& radius);
    // False when the sphere lies wholly outside the view.
    bool InView(const Vector3& centre, float radius) const;
    // Projects points given in a frame whose matrix to world is `toWorld`;
    // false when any lies outside the clip planes.
    bool Project(const Matrix4x4& toWorld, const std::vector<Vector3>& local, std::vector<SdlPoint>& screen,
                 std::vector<float>& depth) const;
    // Rings around the image centre that multiply it by the vignette's tint.
    void DrawVignette(const PostProcess& post);
    void Label(const Vector3& worldCentre, const Color& color, const std::string& path);
    // What a mesh's lists tell, worked out once rather than every frame:
    // whether it can be drawn (vertices, triangles naming only them), how far
    // its farthest vertex lies from its origin (squared), and whether every
    // edge joins two of its triangles wound opposite ways: then a triangle
    // turned away from the camera always lies behind turned-towards ones of
    // the same mesh and need not be drawn. Meshes are built once; a list that
    // changes its length is measured again.
    struct MeshFacts {
        // Tells a mesh made later at the same address from the one measured.
        std::weak_ptr<Mesh> mesh;
        size_t vertices;
        size_t indices;
        size_t colors;
        bool usable;
        bool closed;
        float reach;
    };
    const MeshFacts& Facts(const std::shared_ptr<Mesh>& mesh);
    // Draws the plain mesh triangles gathered so far; every other draw calls
    // it first, so the order of the picture stays that of the items.
    void Flush();

    SdlPainter& _painter;
    SdlTextureCache& _textures;
    SdlMaskClip _masks;
    // The drawing camera's post-processing multiplier (brightness x colour balance).
    Color _post = Color::White();
    float _width = 0.0f;
    float _height = 0.0f;
    // Mesh triangles waiting for one call: the first `_cornerCount` corners
    // and `_indexCount` indices (the lists only grow), whether all the
    // corners are opaque, and the images whose triangles are still to be
    // copied in, with where they go.
    std::vector<SdlFillVertex> _batchCorners;
    std::vector<int> _batchIndices;
    size_t _cornerCount = 0, _indexCount = 0;
    bool _batchOpaque = true;
    struct Pending {
        const MeshImage* image;
        size_t corners, indices;
    };
    std::vector<Pending> _pending;
    // A sprite plate's pieces, before they join the batch.
    std::vector<SdlFillVertex> _cutCorners;
    std::vector<int> _cutIndices;
    std::vector<SdlPainter::QuadAt> _batchQuads;  // among them
    View _view;
    std::vector<Entry> _entries;
    bool _inFrame = false;
    std::vector<TargetTexture> _targets;
    // The effects' result for a camera that draws to the screen.
    std::shared_ptr<RenderTexture> _screenImage;
    std::vector<WalkNode> _walk;
    std::vector<WalkRenderer> _walkRenderers;
    // The walk before the tree's shape last changed, while the next is made from it.
    std::vector<WalkNode> _lastWalk;
    std::vector<WalkRenderer> _lastWalkRenderers;
    bool _walkKept = false;
    uint64_t _walkVersion = 0;
    // Where the last collection left the world's record of changes.
    uint64_t _changeMark = 0;
    // Open addressing by the object's address; a null object ends a probe.
    struct NodeSlot {
        const GameObject* object;
        uint32_t node;
    };
    std::vector<NodeSlot> _nodeTable;
    int _nodeTableBits = 0;
    // This collection's nodes read again, and those of them whose pose changed.
    std::vector<uint32_t> _readNodes;
    std::vector<uint32_t> _movedNodes;
    std::unordered_map<const Mesh*, MeshFacts> _facts;
    std::unordered_map<ImageKey, MeshRecord, ImageKeyHash> _records;
    // The records in the order the last frame planned them, and this frame's.
    std::vector<MeshRecord*> _lastOrder;
    std::vector<MeshRecord*> _order;
    // Whether the records of `_lastOrder` know their places in it.
    bool _placesKnown = true;
    size_t _hint = 0;
    // How many records this frame planned.
    size_t _planned = 0;
    // The view's side planes: slopes and their lengths, worked out once per camera.
    float _sideX = 1.0f, _sideY = 1.0f, _sideLengthX = 1.0f, _sideLengthY = 1.0f;
    const Camera* _camera = nullptr;
    unsigned _frame = 0;
    uint64_t _imageBuilds = 0;
    std::vector<Item> _items;
    std::vector<Item> _sortedItems;
    // Per camera, the last frame's sorted items by their places.
    struct CameraOrder {
        const Camera* camera;
        unsigned frame;
        std::vector<int> places;
    };
    std::vector<CameraOrder> _orders;
    // Per camera, the masks of its last plan and their stamp.
    struct CameraMasks {
        const Camera* camera;
        unsigned frame;
        uint64_t stamp;
        std::vector<SdlPolygon> masks;
    };
    std::vector<CameraMasks> _cameraMasks;
    // The planning camera's masks and stamp, and the last stamp given.
    const std::vector<SdlPolygon>* _planMasks = nullptr;
    uint64_t _maskStamp = 0, _maskStamps = 0;
    SdlPictureKey _key;
    SdlKeptPicture _picture;
    bool _copied = false;
    // A mesh triangle to draw: its corners, sub-mesh and depth (summed).
    struct Triangle {
        const int* corners;
        int subMesh;
        float depth;
    };
    // Per-mesh scratch, kept to spare the allocations: one for each thread
    // of the planning group (the drawing thread's first), each on lines of
    // its own.
    struct alignas(64) Scratch {
        std::vector<Triangle> triangles;
        std::vector<uint32_t> drawn;
        std::vector<SdlPoint> screen;
        std::vector<float> depth;
        std::vector<Look> looks;
        // A stand-in box's triangles.
        MeshImage image;
        // The planning masks, set to those of the stamp `clipMasks`.
        SdlMaskClip clip;
        uint64_t clipMasks = 0;
    };
    std::vector<Scratch> _scratch = std::vector<Scratch>(1);
    // Per piece of a shared planning, the items it left for the drawing
    // thread to look at, each list on lines of its own.
    struct alignas(64) Found {
        std::vector<uint32_t> items;
    };
    std::vector<Found> _found;
    ForkJoin* _group = nullptr;
    // Fewer items than this are planned on the drawing thread alone: sharing
    // them out would cost more than it saves.
    size_t _fewestShared = 64;
    std::vector<SdlQuad> _quads;
    std::vector<Color> _quadColors;
};

// The desktop's drawing of cameras: the window's pass draws them every frame;
// a manual render draws one.
class SdlCameraDrawing final : public CameraDrawing {
public:
    explicit SdlCameraDrawing(SdlWorldDrawer& world) : _world(world) {}
    void Render(Camera& camera) override { _world.Render(camera); }

private:
    SdlWorldDrawer& _world;
};

}  // namespace platform
