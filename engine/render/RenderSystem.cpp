// RenderSystem: per camera, a cached layer of its finished picture, the sorted list of what it
// draws, and checkpoints (snapshots of the layer at item boundaries) to rebuild from.
// Sections:
//   1. keys, items, camera state       4. drawing jobs (row bands across the thread pool)
//   2. registration and change queue   5. rebuilds, incremental draws and checkpoints
//   3. applying changes to cameras     6. composition and dirty rectangles
//                                      7. memory given back
// Rules that keep results exact: an item may be drawn on top of the layer out of order only
// when everything above it is additive and so is it (saturating integer adds commute); any
// other change rebuilds from the nearest checkpoint below it. Threads split rows only, so the
// bytes never depend on them.
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <thread>
#include <unordered_map>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LineStrip.h"
#include "engine/render/Overlay.h"
#include "engine/render/RectMath.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/StrokeRaster.h"
#include "engine/render/ThreadPool.h"

namespace engine {
namespace {

RenderSystem* g_current = nullptr;

constexpr uint64_t kCheckpointWork = 6'000'000;   // default pixels of raster work between checkpoints
constexpr size_t kMaxCheckpoints = 10;             // per camera
constexpr size_t kRecentCheckpoints = 5;           // the newest ones are never thinned out
constexpr size_t kMaxProfiles = 512;                // glow profiles kept, by texture and width
constexpr size_t kMaxAlongs = 64;                   // along-the-strip tables kept, by texture
constexpr size_t kMaxCoverages = 96;               // growing strips that keep their coverage
constexpr uint64_t kParallelWork = 150'000;        // below this a job runs on one thread
constexpr size_t kParallelPoints = 8192;           // strip points worth preparing across threads
constexpr size_t kPrepareAhead = 65536;            // strip points a rebuild prepares at once
constexpr size_t kPrepareAheadInParts = 2048;      // at least, in a picture drawn in parts
constexpr size_t kPartsBegunPerFrame = 8192;       // live renderers the parts begun in a frame see
constexpr int kSplitPoints = 64;                   // strips this long are split by band once
constexpr size_t kMaxDirtyRects = 64;
constexpr size_t kMaxDirtyRemovals = 1024;  // items out in one frame before all is dirty
constexpr size_t kFreeApartItems = 256;     // a release this large is freed off the frame

// ---------------------------------------------------------------------------------------------
// 1. keys, items, camera state

struct SortKey {
  int layer = INT_MIN;
  int order = INT_MIN;
  float negDistance = -std::numeric_limits<float>::infinity();  // far first
  uint64_t serial = 0;
};

bool operator<(const SortKey& a, const SortKey& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if (a.negDistance != b.negDistance) return a.negDistance < b.negDistance;
  return a.serial < b.serial;
}
bool operator==(const SortKey& a, const SortKey& b) { return !(a < b) && !(b < a); }

struct Item {
  Ref<Renderer> renderer;
  uint64_t id = 0;
  SortKey key;
  bool additive = false;
  bool isStrip = false;
  bool drawn = false;
  int drawnPoints = 0;      // strip points already in the layer
  // The layer holds a lone point's dot that the strip's line would not contain (flat ends of a
  // texture varying along it, or a profile that rises away from the centre): growing redraws.
  bool dotApart = false;
  float drawnArc = 0.0f;    // pixels along the strip to its last drawn point
  uint64_t signature = 0;   // picture signature as drawn
  IntRect bounds;           // layer pixels it has drawn since it was last drawn from the start
  bool removed = false;     // taken out this frame; still listed until the lists are compacted
  std::unique_ptr<StrokeCoverage> coverage;  // kept for strips that may grow
};

struct Checkpoint {
  SortKey lastKey;   // the layer holds exactly the items with keys up to this one
  size_t position = 0;  // how many items that was, for thinning
  Image image;
};

// World to pixels for one camera.
struct View {
  Vector3 position;
  Vector3 right, up, forward;
  float pixelsPerUnit = 1.0f;
  float halfW = 0.0f, halfH = 0.0f;
  Vector2 ToPixels(Vector3 w) const {
    const Vector3 d = w - position;
    return {Vector3::Dot(d, right) * pixelsPerUnit + halfW, Vector3::Dot(d, up) * pixelsPerUnit + halfH};
  }
};

struct CameraState {
  Ref<Camera> camera;
  uint64_t signature = 0;
  bool needFull = true;
  Ref<RenderTexture> target;
  int width = 0, height = 0;
  View view;
  Image layer;
  std::vector<Item*> order;  // sorted by key
  std::unordered_map<uint64_t, std::unique_ptr<Item>> items;
  std::set<SortKey> nonAdditive;
  std::vector<Checkpoint> checkpoints;  // ascending by lastKey
  std::vector<Image> spareImages;       // buffers of dropped checkpoints, reused
  std::vector<Image> droppedImages;     // buffers beyond the spares, freed after the frame
  uint64_t workSinceCheckpoint = 0;
  bool hasRebuild = false;
  SortKey rebuildFrom;
  std::vector<Item*> queue;             // drawn on top this frame
  std::vector<IntRect> dirty;
  bool fullDirty = false;
  StrokeCoverage temp;
  std::vector<uint64_t> coverageOwners;  // ids of items holding a coverage, oldest first
  std::vector<std::unique_ptr<Item>> removed;  // taken out this frame, freed after compaction
  size_t removedCount = 0;                     // how many that was, once compacted
  bool swept = false;                          // this frame's removals were found in one pass
  size_t sweptCount = 0;                       // items it took out
  bool opaque = false;
  // A picture from scratch drawn in parts (a render-texture camera with a work budget): the
  // items of order before buildNext are in the layer, the rest not yet.
  bool building = false;
  bool buildWhole = false;  // a change cut a build short: the next one is drawn in one frame
  size_t buildNext = 0;
  uint64_t buildChunk = 0;  // work queued since the build's last checkpoint
  size_t buildAhead = 0;    // strip points to prepare ahead in the next part
};

struct OverlayState {
  Overlay* overlay = nullptr;
  OverlayLayer layer;    // its drawn picture, brought up to date piece by piece
  bool visible = false;  // as last composited
};

struct Profile {
  std::vector<float> values;
  bool falling = true;
};

struct Along {
  std::vector<uint8_t> values;
  bool varies = false;
};

struct Pending {
  uint64_t id;
  Ref<Renderer> renderer;
};

uint64_t MatrixHash(const Node* n) {
  const Matrix4x4 m = n->LocalToWorldMatrix();
  return HashBytes(kHashSeed, &m, sizeof(m));
}

uint64_t QuadSignature(const Renderer* r) {
  RenderQuad q;
  uint64_t h = r->PictureSignature();
  if (r->BuildQuad(q)) {
    h = HashValue(h, q.p0);
    h = HashValue(h, q.p1);
    h = HashValue(h, q.p3);
    h = HashValue(h, q.texture);
    if (q.texture) h = HashValue(h, q.texture->Revision());
    h = HashValue(h, q.uv);
    h = HashValue(h, q.tint);
    h = HashValue(h, q.blend);
  } else {
    h = HashValue(h, 0x51u);
  }
  return h;
}

uint64_t ItemSignature(const Renderer* r) {
  if (!r->IsLineStrip()) return QuadSignature(r);
  const auto* strip = static_cast<const LineStrip*>(r);
  uint64_t h = strip->PictureSignature();
  if (!strip->UseWorldSpace()) h ^= MatrixHash(strip->GetNode());
  return h;
}

using rects::Area;
using rects::Intersect;
using rects::Union;

// Overlapping pictures (rotated copies of a stroke) are composited once.
void AddDirty(std::vector<IntRect>& list, const IntRect& r) { rects::AddMerged(list, r, kMaxDirtyRects); }

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

struct RenderSystem::State {
  int width = 0, height = 0;
  Image screen;
  bool screenFull = true;
  std::vector<IntRect> screenDirtyOut;  // for TakeDirtyRects
  // Renderers enabled on active nodes, at their object slot: slots are dense and reused, so the
  // table is as long as the most objects alive at once, and an entry is dropped in place.
  std::vector<Ref<Renderer>> registered;
  std::vector<Pending> pending;
  uint64_t stamp = 1;
  bool synced = false;
  std::map<uint64_t, std::unique_ptr<CameraState>> cameras;  // by camera instance id
  std::vector<OverlayState> overlays;
  std::map<std::tuple<const void*, uint64_t, int>, Profile> profiles;
  std::map<std::pair<const void*, uint64_t>, Along> alongs;
  std::set<uint64_t> dirtyTargets;  // render textures to recomposite in full
  RenderStats stats;
  uint64_t checkpointWork = kCheckpointWork;
  size_t partsBegun = 0;  // live renderers looked at this frame by pictures in parts begun
  // Memory given back (section 7).
  std::vector<std::unique_ptr<Item>> freeLater;  // items taken out this frame
  std::vector<std::unordered_map<uint64_t, std::unique_ptr<Item>>> tablesToFree;  // and swept ones
  std::thread releaser;        // frees a large release

  ~State() {
    if (releaser.joinable()) releaser.join();
  }

  // -------------------------------------------------------------------------------------------
  // 2. registration and change queue
  void Queue(Renderer* r) {
    if (r->pendingStamp == stamp) return;
    r->pendingStamp = stamp;
    pending.push_back({r->GetInstanceId(), r});
  }

  void FullSync(Engine& engine) {
    std::vector<Node*> stack;
    for (const auto& root : engine.Roots()) stack.push_back(root.get());
    while (!stack.empty()) {
      Node* n = stack.back();
      stack.pop_back();
      for (const auto& c : n->Components())
        if (auto* r = dynamic_cast<Renderer*>(c.get()); r && r->IsActiveAndEnabled()) Add(r);
      for (size_t i = 0; i < n->GetChildCount(); ++i) stack.push_back(n->GetChild(i));
    }
    synced = true;
  }

  void Add(Renderer* r) {
    const size_t slot = r->GetSlot();
    if (slot >= registered.size()) registered.resize(slot + 1);
    registered[slot] = r;
    r->pendingStamp = 0;
    Queue(r);
  }

  void Remove(Renderer* r) {
    const size_t slot = r->GetSlot();
    if (slot < registered.size() && registered[slot] == r) registered[slot].Reset();
    r->pendingStamp = 0;
    Queue(r);
  }

  bool IsRegistered(const Renderer* r) const {
    const size_t slot = r->GetSlot();
    return slot < registered.size() && registered[slot] == r;
  }

  bool IsLive(Renderer* r) const {
    return r && IsRegistered(r) && r->IsActiveAndEnabled() && !r->GetNode()->IsTemplate();
  }

  // -------------------------------------------------------------------------------------------
  // 3. applying changes to cameras
  SortKey KeyFor(const CameraState& cs, const Renderer* r) const {
    const float dist = Vector3::Dot(r->GetNode()->GetPosition() - cs.view.position, cs.view.forward);
    return {r->GetSortingLayer(), r->GetSortingOrder(), -dist, r->CreationSerial()};
  }

  static bool Wants(const CameraState& cs, const Renderer* r) {
    const Camera* cam = cs.camera.Get();
    return cam && ((cam->cullingMask >> r->GetNode()->GetLayer()) & 1u);
  }

  static size_t PositionOf(const CameraState& cs, const SortKey& key) {
    return static_cast<size_t>(std::lower_bound(cs.order.begin(), cs.order.end(), key,
                                                [](const Item* i, const SortKey& k) { return i->key < k; }) -
                               cs.order.begin());
  }

  static void DropCheckpointsFrom(CameraState& cs, const SortKey& key) {
    while (!cs.checkpoints.empty() && !(cs.checkpoints.back().lastKey < key)) {
      cs.spareImages.push_back(std::move(cs.checkpoints.back().image));
      cs.checkpoints.pop_back();
    }
    KeepTwoSpares(cs);
  }

  static void KeepTwoSpares(CameraState& cs) {
    while (cs.spareImages.size() > 2) {
      cs.droppedImages.push_back(std::move(cs.spareImages.back()));
      cs.spareImages.pop_back();
    }
  }

  static void Invalidate(CameraState& cs, const SortKey& key) {
    if (!cs.hasRebuild || key < cs.rebuildFrom) cs.rebuildFrom = key;
    cs.hasRebuild = true;
    DropCheckpointsFrom(cs, key);
  }

  static void SetMeta(CameraState& cs, Item* item, const SortKey& key, bool additive) {
    if (!item->additive) cs.nonAdditive.erase(item->key);
    item->key = key;
    item->additive = additive;
    if (!additive) cs.nonAdditive.insert(key);
  }

  static void InsertOrdered(CameraState& cs, Item* item) {
    cs.order.insert(cs.order.begin() + static_cast<std::ptrdiff_t>(PositionOf(cs, item->key)), item);
  }

  static void EraseOrdered(CameraState& cs, Item* item) {
    const size_t p = PositionOf(cs, item->key);
    if (p < cs.order.size() && cs.order[p] == item) cs.order.erase(cs.order.begin() + static_cast<std::ptrdiff_t>(p));
  }

  // True when the item may be drawn on top of the current layer without a rebuild.
  static bool CanDrawOnTop(const CameraState& cs, const Item* item) {
    if (!cs.order.empty() && cs.order.back() == item) return true;
    return item->additive && (cs.nonAdditive.empty() || *cs.nonAdditive.rbegin() < item->key);
  }

  // ordered: inserted at its place in the sorted list; else appended (the caller sorts).
  Item* AddItem(CameraState& cs, Renderer* r, uint64_t id, const SortKey& key,
                bool ordered = true) {
    auto owned = std::make_unique<Item>();
    Item* item = owned.get();
    item->renderer = r;
    item->id = id;
    item->isStrip = r->IsLineStrip();
    item->additive = true;  // SetMeta fixes it
    SetMeta(cs, item, key, r->EffectiveBlend() == BlendMode::Additive);
    item->signature = ItemSignature(r);
    cs.items[id] = std::move(owned);
    if (ordered) InsertOrdered(cs, item);
    else cs.order.push_back(item);
    return item;
  }

  // Takes an item out; it stays in the sorted list and the queue (marked) until CompactRemoved
  // drops every item taken out this frame in one pass, so a release of thousands of items does
  // not shift the lists once per item. Its drawn pixels are to be recomposited.
  static void RemoveItem(CameraState& cs, decltype(CameraState::items)::iterator found) {
    Item* item = found->second.get();
    if (!item->additive) cs.nonAdditive.erase(item->key);
    item->removed = true;
    if (cs.removed.size() >= kMaxDirtyRemovals) cs.fullDirty = true;
    if (!cs.fullDirty) AddDirty(cs.dirty, item->bounds);
    cs.removed.push_back(std::move(found->second));
    cs.items.erase(found);
  }

  // Takes out every item whose renderer is no longer live or wanted, in one pass over the list;
  // the lookup table is rebuilt from the few that stay and the old one freed after the frame.
  void SweepGone(CameraState& cs) {
    size_t gone = 0;
    for (Item* item : cs.order) {
      Renderer* r = item->renderer.Get();
      if (IsLive(r) && Wants(cs, r)) continue;
      Invalidate(cs, item->key);
      if (!item->additive) cs.nonAdditive.erase(item->key);
      item->removed = true;
      ++gone;
    }
    if (gone == 0) return;
    cs.fullDirty = true;
    decltype(cs.items) kept;
    kept.reserve(cs.order.size() - gone);
    for (Item* item : cs.order) {
      if (item->removed) continue;
      auto it = cs.items.find(item->id);
      kept.emplace(item->id, std::move(it->second));
      cs.items.erase(it);
    }
    cs.sweptCount = gone;
    tablesToFree.push_back(std::move(cs.items));
    cs.items = std::move(kept);
  }

  void CompactRemoved(CameraState& cs) {
    cs.removedCount = cs.sweptCount + cs.removed.size();
    cs.sweptCount = 0;
    if (cs.removedCount == 0) return;
    std::erase_if(cs.order, [](const Item* i) { return i->removed; });
    std::erase_if(cs.queue, [](const Item* i) { return i->removed; });
    std::erase_if(cs.coverageOwners, [&](uint64_t id) { return cs.items.count(id) == 0; });
    if (freeLater.empty()) {
      freeLater.swap(cs.removed);
    } else {
      for (auto& item : cs.removed) freeLater.push_back(std::move(item));
      cs.removed.clear();
    }
  }

  void Apply(CameraState& cs, uint64_t id, Renderer* r, bool live, int changedFrom, bool shrunk) {
    auto found = cs.items.find(id);
    Item* item = found == cs.items.end() ? nullptr : found->second.get();
    if (!live || !Wants(cs, r)) {
      if (item) {
        Invalidate(cs, item->key);
        RemoveItem(cs, found);
      }
      return;
    }
    const SortKey key = KeyFor(cs, r);
    if (!item) {
      item = AddItem(cs, r, id, key);
      if (CanDrawOnTop(cs, item)) {
        DropCheckpointsFrom(cs, key);
        cs.queue.push_back(item);
      } else {
        Invalidate(cs, key);
      }
      return;
    }
    const uint64_t sig = ItemSignature(r);
    const bool additive = r->EffectiveBlend() == BlendMode::Additive;
    if (!(key == item->key) || additive != item->additive) {
      Invalidate(cs, std::min(key, item->key, [](const SortKey& a, const SortKey& b) { return a < b; }));
      EraseOrdered(cs, item);
      SetMeta(cs, item, key, additive);
      InsertOrdered(cs, item);
      item->signature = sig;
      return;
    }
    if (sig != item->signature) {
      item->signature = sig;
      Invalidate(cs, key);
      return;
    }
    if (!item->isStrip || !item->drawn) return;
    const auto* strip = static_cast<const LineStrip*>(r);
    if (shrunk || changedFrom < item->drawnPoints) {
      Invalidate(cs, key);
    } else if (strip->GetPositionCount() > item->drawnPoints) {
      // A strip that had no points has nothing in the layer: it is drawn whole, as a new one.
      // One whose dot or segments are there grows by its new segments only where that gives
      // the picture of drawing it at once.
      const bool empty = item->drawnPoints == 0;
      const bool appendable = empty || (!item->dotApart && strip->IsUniform() &&
                                        !StretchesAlong(strip) && item->coverage);
      if (appendable && CanDrawOnTop(cs, item)) {
        DropCheckpointsFrom(cs, key);
        if (std::find(cs.queue.begin(), cs.queue.end(), item) == cs.queue.end()) cs.queue.push_back(item);
      } else {
        Invalidate(cs, key);
      }
    }
  }

  // -------------------------------------------------------------------------------------------
  // 4. drawing jobs
  struct Job {
    Item* item = nullptr;
    bool isQuad = false;
    Vector2 q0, q1, q3;
    RenderQuad quad;
    std::vector<StrokePoint> points;
    int count = 0;
    int firstSegment = 0;
    StrokeStyle style;
    StrokeCoverage* coverage = nullptr;
    bool persistent = false;
    IntRect bounds;
    uint64_t estimate = 0;
    float arcEnd = 0.0f;  // pixels along the strip to its last point
    // What PreparePoints works from, set by PrepareStart.
    bool fresh = false;
    const LineStrip* strip = nullptr;
    bool local = false;   // points are in the strip's node space, m takes them to the world
    Matrix4x4 m;
    float arcStart = 0.0f;
    float period = 1.0f;  // pixels of one texture length along a tiled strip
    StrokeBands split;    // of a long strip, by tile row
  };

  const Profile& ProfileFor(const Texture2D* tex, float radius) {
    const int q = static_cast<int>(std::lround(radius * 16.0f));
    auto key = std::make_tuple(static_cast<const void*>(tex), tex ? tex->Revision() : 0, q);
    auto it = profiles.find(key);
    if (it != profiles.end()) return it->second;
    Profile& p = profiles[key];
    p.values = StrokeRaster::BuildProfile(tex, q / 16.0f);
    p.falling = StrokeRaster::IsFalling(p.values);
    return p;
  }

  const Along& AlongFor(const Texture2D* tex) {
    auto key = std::make_pair(static_cast<const void*>(tex), tex ? tex->Revision() : 0);
    auto it = alongs.find(key);
    if (it != alongs.end()) return it->second;
    Along& a = alongs[key];
    a.values = StrokeRaster::BuildAlong(tex, a.varies);
    return a;
  }

  // A texture stretched once over a strip's length moves as the strip grows: no appending.
  bool StretchesAlong(const LineStrip* strip) {
    const Material* mat = strip->GetSharedMaterial();
    const Texture2D* tex = mat ? mat->mainTexture.Get() : nullptr;
    return tex && mat->textureMode == LineTextureMode::Stretch && AlongFor(tex).varies;
  }

  // Prepares an item's job; false when it draws nothing. fresh: from its first segment.
  bool Prepare(CameraState& cs, Item* item, bool fresh, Job& job) {
    if (!PrepareStart(cs, item, fresh, job)) return false;
    PreparePoints(cs.view, cs.width, cs.height, job);
    return PrepareFinish(cs, item, job);
  }

  // A job is prepared in three steps: PrepareStart takes what it needs from the item and the
  // caches; PreparePoints, which reads only the job and the strip's positions, may run on any
  // thread, for many jobs at once; PrepareFinish, in item order, drops a job that draws
  // nothing and gives the others their coverage. Each false: the item draws nothing.
  bool PrepareStart(CameraState& cs, Item* item, bool fresh, Job& job) {
    Renderer* r = item->renderer.Get();
    if (!r) return false;
    job.item = item;
    if (!item->isStrip) {
      const IntRect full{0, 0, cs.width, cs.height};
      job.isQuad = true;
      if (!r->BuildQuad(job.quad)) return false;
      job.q0 = cs.view.ToPixels(job.quad.p0);
      job.q1 = cs.view.ToPixels(job.quad.p1);
      job.q3 = cs.view.ToPixels(job.quad.p3);
      const Vector2 q2 = job.q1 + (job.q3 - job.q0);
      const float x0 = std::min({job.q0.x, job.q1.x, job.q3.x, q2.x}) - 2, x1 = std::max({job.q0.x, job.q1.x, job.q3.x, q2.x}) + 2;
      const float y0 = std::min({job.q0.y, job.q1.y, job.q3.y, q2.y}) - 2, y1 = std::max({job.q0.y, job.q1.y, job.q3.y, q2.y}) + 2;
      job.bounds = Intersect(full, {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                                    static_cast<int>(std::ceil(x1 - x0)), static_cast<int>(std::ceil(y1 - y0))});
      job.estimate = static_cast<uint64_t>(job.bounds.width) * std::max(0, job.bounds.height);
      return !job.bounds.IsEmpty();
    }
    const auto* strip = static_cast<const LineStrip*>(r);
    const std::vector<Vector3>& pts = strip->Positions();
    const int n = static_cast<int>(pts.size());
    fresh = fresh || item->drawnPoints == 0;
    job.fresh = fresh;
    job.strip = strip;
    job.count = n;
    job.firstSegment = fresh ? 0 : std::max(0, item->drawnPoints - 1);
    if (n < 1 || (!fresh && n <= item->drawnPoints)) return false;
    const Material* mat = strip->GetSharedMaterial();
    const Texture2D* tex = mat ? mat->mainTexture.Get() : nullptr;
    const Color tint = mat ? mat->color : Color::White();
    const float maxWidth = std::max(strip->StartWidth(), strip->EndWidth());
    const Profile& profile = ProfileFor(tex, std::max(0.0f, maxWidth) * 0.5f * cs.view.pixelsPerUnit);
    job.style.profile = profile.values.data();
    job.style.monotone = profile.falling;
    const Color c0 = strip->StartColor() * tint, c1 = strip->EndColor() * tint;
    const uint8_t a0 = ToByte(c0.a), a1 = ToByte(c1.a);
    const uint8_t p0[4] = {ToByte(c0.r * c0.a), ToByte(c0.g * c0.a), ToByte(c0.b * c0.a), a0};
    const uint8_t p1[4] = {ToByte(c1.r * c1.a), ToByte(c1.g * c1.a), ToByte(c1.b * c1.a), a1};
    std::memcpy(job.style.color0, p0, 4);
    std::memcpy(job.style.color1, p1, 4);
    job.style.uniform = std::memcmp(p0, p1, 4) == 0;
    job.style.mode = mat && mat->blend == BlendMode::Additive ? BlendMode::Additive : BlendMode::Alpha;
    job.style.whiteCore = mat ? ToByte(std::clamp(mat->whiteCore, 0.0f, 1.0f)) : 0;
    job.local = !strip->UseWorldSpace();
    if (job.local) job.m = strip->GetNode()->LocalToWorldMatrix();
    const Along& along = AlongFor(tex);
    if (along.varies) {
      job.style.along = along.values.data();
      job.style.tile = mat->textureMode == LineTextureMode::Tile;
    } else if (tex) {
      for (int ch = 0; ch < 4; ++ch) {
        job.style.color0[ch] = static_cast<uint8_t>((job.style.color0[ch] * along.values[static_cast<size_t>(ch)] + 127) / 255);
        job.style.color1[ch] = static_cast<uint8_t>((job.style.color1[ch] * along.values[static_cast<size_t>(ch)] + 127) / 255);
      }
    }
    // v along the strip: tiled, one texture length per strip width; stretched, once over it all.
    job.period = std::max(1e-3f, maxWidth * cs.view.pixelsPerUnit);
    job.arcStart = fresh ? 0.0f : item->drawnArc;
    return true;
  }

  // The strip's points in pixels, its arc length, work estimate and bounds.
  static void PreparePoints(const View& view, int width, int height, Job& job) {
    if (job.isQuad || !job.strip) return;
    const LineStrip* strip = job.strip;
    const std::vector<Vector3>& pts = strip->Positions();
    const int n = job.count;
    job.points.resize(static_cast<size_t>(n));
    const float inv = n > 1 ? 1.0f / (n - 1) : 0.0f;
    float arc = job.arcStart;
    float prevX = 0.0f, prevY = 0.0f;
    for (int i = job.firstSegment; i < n; ++i) {
      const Vector3 w = job.local ? job.m.MultiplyPoint(pts[static_cast<size_t>(i)]) : pts[static_cast<size_t>(i)];
      const Vector2 p = view.ToPixels(w);
      const float t = i * inv;
      const float width = strip->StartWidth() + (strip->EndWidth() - strip->StartWidth()) * t;
      StrokePoint& sp = job.points[static_cast<size_t>(i)];
      sp = {p.x, p.y, std::max(0.0f, width) * 0.5f * view.pixelsPerUnit, t};
      if (i > job.firstSegment) {
        const float len = std::hypot(p.x - prevX, p.y - prevY);
        arc += len;
        const float d = 2.0f * (std::max(sp.radius, job.style.minRadius) + 1.0f);
        job.estimate += static_cast<uint64_t>((len + d) * d);
      }
      sp.v = job.style.tile ? arc / job.period : arc;
      prevX = p.x;
      prevY = p.y;
    }
    if (n == 1) {
      const float d = 2.0f * (std::max(job.points[0].radius, job.style.minRadius) + 1.0f);
      job.estimate = static_cast<uint64_t>(d * d);
    }
    if (job.style.along && !job.style.tile && arc > 0.0f)
      for (int i = job.firstSegment; i < n; ++i) job.points[static_cast<size_t>(i)].v /= arc;
    job.arcEnd = arc;
    const IntRect full{0, 0, width, height};
    job.bounds = Intersect(full, StrokeRaster::Bounds(job.points.data(), n, job.firstSegment, job.style));
    // Long strips are split by tile row once, rather than looked over by every band.
    if (n - job.firstSegment >= kSplitPoints && !job.bounds.IsEmpty()) {
      const int tileRows = (height + StrokeCoverage::kTile - 1) / StrokeCoverage::kTile;
      StrokeRaster::SplitBands(job.points.data(), n, job.firstSegment, job.style,
                               StrokeCoverage::kTile, tileRows, job.split);
    }
  }

  // PreparePoints of many jobs, spread over the thread pool when there are points enough to
  // pay for it; each job is worked on by one thread, so the results do not depend on threads.
  void PreparePointsOf(CameraState& cs, std::vector<Job>& jobs) {
    size_t points = 0;
    // The points each job works out: a strip drawn on from its last segment has few.
    auto made = [](const Job& j) { return j.strip ? static_cast<size_t>(j.count - j.firstSegment) : 0; };
    for (const Job& j : jobs) points += made(j);
    ThreadPool& pool = ThreadPool::Shared();
    const size_t parts = std::min<size_t>(jobs.size(), static_cast<size_t>(pool.ThreadCount()) * 4);
    if (points < kParallelPoints || parts <= 1) {
      for (Job& j : jobs) PreparePoints(cs.view, cs.width, cs.height, j);
      return;
    }
    // Runs of jobs with about the same number of points each.
    std::vector<size_t> ends;
    size_t sum = 0;
    for (size_t k = 0; k < jobs.size(); ++k) {
      sum += made(jobs[k]);
      if (sum * parts >= points * (ends.size() + 1) || k + 1 == jobs.size()) ends.push_back(k + 1);
    }
    pool.Run(static_cast<int>(ends.size()), [&](int part) {
      const size_t begin = part == 0 ? 0 : ends[static_cast<size_t>(part) - 1];
      for (size_t k = begin; k < ends[static_cast<size_t>(part)]; ++k)
        PreparePoints(cs.view, cs.width, cs.height, jobs[k]);
    });
  }

  bool PrepareFinish(CameraState& cs, Item* item, Job& job) {
    if (job.isQuad) return true;
    if (job.bounds.IsEmpty()) return false;
    // Strips that may grow keep their coverage; the rest use the camera's scratch.
    const LineStrip* strip = job.strip;
    if (job.fresh) {
      if (item->coverage) {
        item->coverage->Reset(cs.width, cs.height);
      } else if (strip->IsUniform() && !StretchesAlong(strip)) {
        item->coverage = std::make_unique<StrokeCoverage>();
        item->coverage->Reset(cs.width, cs.height);
        cs.coverageOwners.push_back(item->id);
      }
    }
    job.persistent = item->coverage != nullptr;
    job.coverage = job.persistent ? item->coverage.get() : &cs.temp;
    return true;
  }

  void RunJobs(CameraState& cs, std::vector<Job>& jobs) {
    if (jobs.empty()) return;
    uint64_t estimate = 0;
    for (const Job& j : jobs) estimate += j.estimate;
    if (cs.temp.Width() != cs.width || cs.temp.Height() != cs.height) cs.temp.Reset(cs.width, cs.height);
    ThreadPool& pool = ThreadPool::Shared();
    const int tileRows = (cs.height + StrokeCoverage::kTile - 1) / StrokeCoverage::kTile;
    int bands = 1;
    // A band per tile row: small bands balance uneven pictures, and long strips come split so.
    if (estimate >= kParallelWork) bands = tileRows;
    const int rowsPerBand = ((tileRows + bands - 1) / bands) * StrokeCoverage::kTile;
    std::vector<uint64_t> visited(static_cast<size_t>(bands), 0);
    // The busiest bands go first, so that none of them is left to run alone at the end.
    std::vector<int> order(static_cast<size_t>(bands));
    for (int b = 0; b < bands; ++b) order[static_cast<size_t>(b)] = b;
    if (bands > 1) {
      std::vector<double> work(static_cast<size_t>(bands), 0.0);
      for (const Job& j : jobs) {
        const StrokeBands& sb = j.split;
        const size_t listed = sb.segs.size() + sb.verts.size();
        const int b0 = std::max(0, j.bounds.y / rowsPerBand);
        const int b1 = std::min(bands - 1, (j.bounds.y + j.bounds.height - 1) / rowsPerBand);
        const double estimate = static_cast<double>(j.estimate);
        for (int b = b0; b <= b1; ++b) {
          const size_t i = static_cast<size_t>(b);
          if (sb.bands == bands && listed > 0) {
            const int in = sb.segStart[i + 1] - sb.segStart[i] + sb.vertStart[i + 1] - sb.vertStart[i];
            work[i] += estimate * in / static_cast<double>(listed);
          } else {
            work[i] += estimate / (b1 - b0 + 1);
          }
        }
      }
      std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return work[static_cast<size_t>(a)] > work[static_cast<size_t>(b)];
      });
    }
    pool.Run(bands, [&](int part) {
      const int b = order[static_cast<size_t>(part)];
      const int y0 = b * rowsPerBand, y1 = std::min(cs.height, y0 + rowsPerBand);
      if (y0 >= y1) return;
      std::vector<int> touched;
      for (Job& j : jobs) {
        if (j.bounds.y >= y1 || j.bounds.y + j.bounds.height <= y0) continue;
        if (j.isQuad) {
          raster::DrawQuad(cs.layer, j.q0, j.q1, j.q3, j.quad.texture, j.quad.uv, j.quad.tint, j.quad.blend,
                           {0, y0, cs.width, y1 - y0});
          visited[static_cast<size_t>(b)] += 0;
          continue;
        }
        const StrokePoint* pts = j.points.data();
        visited[static_cast<size_t>(b)] +=
            j.split.bands == bands
                ? StrokeRaster::Rasterise(*j.coverage, pts, j.count, j.firstSegment, j.style, y0, y1,
                                          touched, j.split, b)
                : StrokeRaster::Rasterise(*j.coverage, pts, j.count, j.firstSegment, j.style, y0, y1,
                                          touched);
        StrokeRaster::Blend(cs.layer, *j.coverage, touched, j.style);
        if (j.persistent) j.coverage->ReleaseTouched(touched);
        else j.coverage->ClearTouched(touched);
      }
      StrokeCoverage::FlushThreadCaches();
    });
    for (Job& j : jobs) {
      Item* item = j.item;
      item->drawn = true;
      if (item->isStrip) {
        item->drawnPoints = j.count;
        item->drawnArc = j.arcEnd;
        item->dotApart = j.count == 1 && (j.style.along || !j.style.monotone);
      }
      item->bounds = Union(item->bounds, j.bounds);
      if (!cs.fullDirty) AddDirty(cs.dirty, j.bounds);
      stats.pixelsEvaluated += j.isQuad ? j.estimate : 0;
    }
    for (uint64_t v : visited) stats.pixelsEvaluated += v;
    cs.workSinceCheckpoint += estimate;
    stats.itemsDrawn += static_cast<int>(jobs.size());
    jobs.clear();
    // Drop the coverage of the oldest growing strips beyond the budget.
    while (cs.coverageOwners.size() > kMaxCoverages) {
      auto it = cs.items.find(cs.coverageOwners.front());
      if (it != cs.items.end()) it->second->coverage.reset();
      cs.coverageOwners.erase(cs.coverageOwners.begin());
    }
  }

  // -------------------------------------------------------------------------------------------
  // 5. rebuilds, incremental draws and checkpoints
  // The camera's cleared pixel, premultiplied (transparent unless it clears to a colour).
  static std::array<uint8_t, 4> Background(const CameraState& cs) {
    const Camera* cam = cs.camera.Get();
    if (!cam || cam->clearFlags != CameraClearFlags::SolidColor) return {0, 0, 0, 0};
    const Color c = cam->backgroundColor;
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return {ToByte(c.r * a), ToByte(c.g * a), ToByte(c.b * a), ToByte(a)};
  }

  static void ClearLayer(CameraState& cs) {
    const std::array<uint8_t, 4> bg = Background(cs);
    cs.layer.Clear(bg[0], bg[1], bg[2], bg[3]);
  }

  // Puts back the picture of a checkpoint (or, without one, the cleared layer) where the layer
  // may differ from it: the dirty rectangles, or everywhere once the whole layer is dirty.
  static void RestoreDirty(CameraState& cs, const Checkpoint* cp) {
    const IntRect full{0, 0, cs.width, cs.height};
    if (cs.fullDirty) {
      if (cp) std::memcpy(cs.layer.Data(), cp->image.Data(), cs.layer.ByteSize());
      else ClearLayer(cs);
      return;
    }
    const std::array<uint8_t, 4> bg = Background(cs);
    for (const IntRect& d : cs.dirty) {
      const IntRect r = Intersect(d, full);
      if (r.IsEmpty()) continue;
      if (!cp) {
        cs.layer.ClearRect(r, bg[0], bg[1], bg[2], bg[3]);
        continue;
      }
      const size_t x = static_cast<size_t>(r.x) * 4, bytes = static_cast<size_t>(r.width) * 4;
      for (int y = r.y; y < r.y + r.height; ++y)
        std::memcpy(cs.layer.Row(y) + x, cp->image.Row(y) + x, bytes);
    }
  }

  static void DropSpares(CameraState& cs) {
    for (Image& img : cs.spareImages) cs.droppedImages.push_back(std::move(img));
    cs.spareImages.clear();
  }

  // A camera that lost every item: no checkpoint, spare or scratch coverage is worth keeping.
  static void DropBuffers(CameraState& cs) {
    for (Checkpoint& cp : cs.checkpoints) cs.droppedImages.push_back(std::move(cp.image));
    cs.checkpoints.clear();
    DropSpares(cs);
    cs.temp = StrokeCoverage{};
    cs.coverageOwners.clear();
    cs.workSinceCheckpoint = 0;
  }

  void Snapshot(CameraState& cs, const SortKey& lastKey, size_t position) {
    DropCheckpointsFrom(cs, lastKey);
    Checkpoint cp;
    cp.lastKey = lastKey;
    cp.position = position;
    if (!cs.spareImages.empty()) {
      cp.image = std::move(cs.spareImages.back());
      cs.spareImages.pop_back();
    }
    if (cp.image.Width() != cs.width || cp.image.Height() != cs.height) cp.image.Resize(cs.width, cs.height);
    std::memcpy(cp.image.Data(), cs.layer.Data(), cs.layer.ByteSize());
    cs.checkpoints.push_back(std::move(cp));
    cs.workSinceCheckpoint = 0;
    ++stats.checkpointsTaken;
    if (cs.checkpoints.size() > kMaxCheckpoints) {
      // Thin out the older ones: drop the one whose neighbours are closest together.
      const size_t older = cs.checkpoints.size() - kRecentCheckpoints;
      size_t victim = 0;
      size_t best = SIZE_MAX;
      for (size_t i = 0; i < older; ++i) {
        const size_t before = i == 0 ? 0 : cs.checkpoints[i - 1].position;
        const size_t gap = cs.checkpoints[i + 1].position - before;
        if (gap < best) {
          best = gap;
          victim = i;
        }
      }
      cs.spareImages.push_back(std::move(cs.checkpoints[victim].image));
      KeepTwoSpares(cs);
      cs.checkpoints.erase(cs.checkpoints.begin() + static_cast<std::ptrdiff_t>(victim));
    }
  }

  // Redraws every item after position start, in order, taking checkpoints on the way.
  void RedrawFrom(CameraState& cs, size_t start) {
    uint64_t chunk = 0;
    DrawInOrder(cs, start, 0, chunk);
  }

  // Draws the items from position start on, in order, taking a checkpoint whenever chunk (the
  // work queued since the last one) reaches the checkpoint work. With a budget, stops after the
  // item whose work passes it; returns the position of the first item not drawn. The items not
  // drawn yet read as never drawn.
  size_t DrawInOrder(CameraState& cs, size_t start, uint64_t budget, uint64_t& chunk) {
    for (size_t i = start; i < cs.order.size(); ++i) {
      Item* it = cs.order[i];
      it->drawn = false;
      it->drawnPoints = 0;
      it->bounds = {};
    }
    std::vector<Job> jobs;
    uint64_t spent = 0;
    // Items are prepared up to their points some way ahead (PrepareStart and PreparePoints),
    // many at once; each is finished and queued in order, as if prepared in one go. In parts,
    // what lies beyond the budget is prepared in vain, so about as many points are prepared as
    // the last part drew.
    const size_t aheadPoints =
        budget > 0 ? std::clamp(cs.buildAhead, kPrepareAheadInParts, kPrepareAhead) : kPrepareAhead;
    size_t pointsDrawn = 0;
    std::vector<Job> ahead;
    std::vector<char> started;  // per item of ahead: PrepareStart found something to draw
    size_t next = 0;
    for (size_t i = start; i < cs.order.size(); ++i) {
      Item* item = cs.order[i];
      if (next == started.size()) {
        ahead.clear();
        started.clear();
        next = 0;
        size_t points = 0;
        for (size_t k = i; k < cs.order.size() && points < aheadPoints; ++k) {
          ahead.emplace_back();
          started.push_back(PrepareStart(cs, cs.order[k], true, ahead.back()) ? 1 : 0);
          if (started.back()) points += static_cast<size_t>(std::max(1, ahead.back().count));
          else ahead.back() = Job{};
        }
        PreparePointsOf(cs, ahead);
      }
      Job& job = ahead[next];
      if (started[next++] && PrepareFinish(cs, item, job)) {
        chunk += job.estimate;
        spent += job.estimate;
        pointsDrawn += static_cast<size_t>(std::max(1, job.count));
        jobs.push_back(std::move(job));
      } else {
        MarkEmptyDrawn(item);
      }
      if (chunk >= checkpointWork && i + 1 < cs.order.size()) {
        RunJobs(cs, jobs);
        Snapshot(cs, item->key, i + 1);
        chunk = 0;
      }
      // The jobs prepared ahead of this item are dropped: the next frame prepares them again.
      if (budget > 0 && spent >= budget && i + 1 < cs.order.size()) {
        RunJobs(cs, jobs);
        cs.buildAhead = pointsDrawn + pointsDrawn / 4;
        return i + 1;
      }
    }
    RunJobs(cs, jobs);
    return cs.order.size();
  }

  // The work a picture from scratch may take in one frame; 0: all of it. Only render-texture
  // cameras draw in parts: the screen always shows a whole picture.
  static uint64_t BuildBudget(const CameraState& cs) {
    const Camera* cam = cs.camera.Get();
    if (!cam || !cs.target.Get() || cs.buildWhole) return 0;
    return cam->buildWorkPerFrame;
  }

  // The next part of a picture from scratch; once the last item is in, the target is
  // recomposited whole.
  void ContinueBuild(CameraState& cs, uint64_t budget) {
    cs.buildNext = DrawInOrder(cs, cs.buildNext, budget, cs.buildChunk);
    cs.building = cs.buildNext < cs.order.size();
    if (!cs.building) cs.fullDirty = true;
  }

  // Whether a reported change touches what a camera draws.
  bool Concerns(const CameraState& cs, uint64_t id, const Renderer* r, bool live) const {
    return cs.items.count(id) > 0 || (live && Wants(cs, r));
  }

  static void MarkEmptyDrawn(Item* item) {
    item->drawn = true;
    item->dotApart = false;
    if (item->isStrip) {
      const Renderer* r = item->renderer.Get();
      item->drawnPoints = r ? static_cast<const LineStrip*>(r)->GetPositionCount() : 0;
    }
  }

  void DrawCamera(CameraState& cs) {
    if (cs.needFull) {
      const uint64_t budget = BuildBudget(cs);
      if (budget > 0 && !cs.building) {
        // A picture in parts begins a frame later: the frame that switched the camera on has
        // changed the screen too and has enough to do. The target reads as not complete
        // from now on.
        cs.building = true;
        return;
      }
      // Making a layer and sorting every item of a large drawing costs a frame's share on its
      // own: once a picture in parts begun this frame has looked at many renderers, the next
      // one waits for the next frame.
      if (budget > 0 && partsBegun > kPartsBegunPerFrame) return;
      if (cs.layer.Width() != cs.width || cs.layer.Height() != cs.height)
        cs.layer.Resize(cs.width, cs.height);
      ++stats.rebuilds;
      cs.needFull = false;
      cs.hasRebuild = false;
      cs.queue.clear();
      DropCheckpointsFrom(cs, SortKey{});
      cs.items.clear();
      cs.order.clear();
      cs.nonAdditive.clear();
      cs.coverageOwners.clear();
      for (const Ref<Renderer>& ref : registered) {
        Renderer* r = ref.Get();
        if (!IsLive(r)) continue;
        if (budget > 0) ++partsBegun;
        if (Wants(cs, r)) {
          Item* item = AddItem(cs, r, r->GetInstanceId(), KeyFor(cs, r), false);
          item->signature = ItemSignature(r);
        }
      }
      std::sort(cs.order.begin(), cs.order.end(),
                [](const Item* a, const Item* b) { return a->key < b->key; });
      ClearLayer(cs);
      cs.workSinceCheckpoint = 0;
      cs.fullDirty = true;
      cs.buildWhole = false;
      cs.buildNext = 0;
      cs.buildChunk = 0;
      cs.buildAhead = kParallelPoints;
      // In parts, making the layer and sorting the items is this frame's share: drawing begins
      // in the next one.
      if (budget > 0)
        cs.building = !cs.order.empty();
      else
        ContinueBuild(cs, 0);
      return;
    }
    if (cs.building) {
      ContinueBuild(cs, BuildBudget(cs));
      return;
    }
    if (cs.hasRebuild) {
      ++stats.rebuilds;
      cs.hasRebuild = false;
      cs.queue.clear();
      DropCheckpointsFrom(cs, cs.rebuildFrom);
      if (cs.order.empty()) {
        // Everything went (a reset): the cleared layer is the whole picture.
        DropBuffers(cs);
        RestoreDirty(cs, nullptr);
        return;
      }
      // Spares wait for checkpoints taken again where they were dropped; with none left below
      // the change, new ones are far off. After a large release, the scratch coverage goes too.
      if (cs.checkpoints.empty()) DropSpares(cs);
      if (cs.removedCount >= kMaxDirtyRemovals) cs.temp = StrokeCoverage{};
      const Checkpoint* cp = cs.checkpoints.empty() ? nullptr : &cs.checkpoints.back();
      size_t start = 0;
      if (cp) {
        start = PositionOf(cs, cp->lastKey);
        if (start < cs.order.size() && cs.order[start]->key == cp->lastKey) ++start;
        ++stats.restoredCheckpoints;
      }
      // The layer differs from the restore point only where the items after it drew: those
      // taken out are dirty already, the ones to redraw add their old pictures here and their
      // new ones as they are drawn. Only there is the layer restored and recomposited.
      if (cs.order.size() - start > kMaxDirtyRemovals) cs.fullDirty = true;
      for (size_t i = start; i < cs.order.size() && !cs.fullDirty; ++i)
        AddDirty(cs.dirty, cs.order[i]->bounds);
      RestoreDirty(cs, cp);
      cs.workSinceCheckpoint = 0;
      RedrawFrom(cs, start);
      return;
    }
    if (cs.queue.empty()) {
      if (cs.workSinceCheckpoint >= checkpointWork && !cs.order.empty())
        Snapshot(cs, cs.order.back()->key, cs.order.size());
      return;
    }
    std::sort(cs.queue.begin(), cs.queue.end(), [](const Item* a, const Item* b) { return a->key < b->key; });
    // New items only, all on top: the layer is a finished prefix, worth keeping first.
    bool freshTop = true;
    const size_t firstNew = cs.order.size() - std::min(cs.order.size(), cs.queue.size());
    for (size_t i = 0; i < cs.queue.size() && freshTop; ++i)
      freshTop = !cs.queue[i]->drawn && firstNew + i < cs.order.size() && cs.order[firstNew + i] == cs.queue[i];
    if (freshTop && firstNew > 0 && cs.workSinceCheckpoint >= checkpointWork)
      Snapshot(cs, cs.order[firstNew - 1]->key, firstNew);
    std::vector<Job> jobs;
    for (Item* item : cs.queue) {
      Job job;
      if (PrepareStart(cs, item, !item->drawn, job)) jobs.push_back(std::move(job));
      else MarkEmptyDrawn(item);
    }
    cs.queue.clear();
    PreparePointsOf(cs, jobs);
    size_t kept = 0;
    for (size_t k = 0; k < jobs.size(); ++k) {
      if (!PrepareFinish(cs, jobs[k].item, jobs[k])) MarkEmptyDrawn(jobs[k].item);
      else if (kept++ != k) jobs[kept - 1] = std::move(jobs[k]);
    }
    jobs.resize(kept);
    RunJobs(cs, jobs);
  }

  // -------------------------------------------------------------------------------------------
  // 6. composition and dirty rectangles
  void ComposeRect(Image& out, const std::vector<CameraState*>& layers, bool withOverlays, bool opaqueBase,
                   const IntRect& rect) {
    bool first = true;
    for (CameraState* cs : layers) {
      if (cs->layer.Width() < out.Width() || cs->layer.Height() < out.Height()) continue;
      if (first && cs->opaque) {
        for (int y = rect.y; y < rect.y + rect.height; ++y)
          std::memcpy(out.Row(y) + static_cast<size_t>(rect.x) * 4, cs->layer.Row(y) + static_cast<size_t>(rect.x) * 4,
                      static_cast<size_t>(rect.width) * 4);
      } else {
        if (first) out.ClearRect(rect, 0, 0, 0, opaqueBase ? 255 : 0);
        raster::CompositeOver(out, cs->layer, rect);
      }
      first = false;
    }
    if (first) out.ClearRect(rect, 0, 0, 0, opaqueBase ? 255 : 0);
    if (withOverlays)
      for (const OverlayState& o : overlays)
        if (const IntRect r = Intersect(rect, o.layer.Bounds()); o.visible && !r.IsEmpty())
          raster::CompositeOver(out, o.layer.Picture(), r);
  }

  // Large rectangles are composed in row bands across the thread pool; each row depends only on
  // itself, so the bytes are the same however many threads there are.
  void ComposeInBands(Image& out, const std::vector<CameraState*>& layers, const IntRect& rect) {
    constexpr int kBandPixels = 1 << 17;
    ThreadPool& pool = ThreadPool::Shared();
    const int bands = std::min(pool.ThreadCount() * 2, std::max(1, rect.width * rect.height / kBandPixels));
    if (bands <= 1) {
      ComposeRect(out, layers, true, true, rect);
      return;
    }
    pool.Run(bands, [&](int b) {
      const int y0 = rect.y + rect.height * b / bands, y1 = rect.y + rect.height * (b + 1) / bands;
      if (y1 > y0) ComposeRect(out, layers, true, true, {rect.x, y0, rect.width, y1 - y0});
    });
  }

  void Compose() {
    // Overlays: each visible one redraws what changed in its layer; the screen is recomposited
    // there, and over the whole of an overlay shown or hidden.
    std::stable_sort(overlays.begin(), overlays.end(), [](const OverlayState& a, const OverlayState& b) {
      return a.overlay->OverlayOrder() < b.overlay->OverlayOrder();
    });
    std::vector<IntRect> overlayDirty;
    for (OverlayState& o : overlays) {
      const bool visible = o.overlay->IsOverlayVisible();
      if (visible) o.layer.Update(*o.overlay, width, height, overlayDirty);
      if (visible != o.visible) overlayDirty.push_back(o.layer.Bounds());
      o.visible = visible;
    }
    // Group the cameras by target, in depth order (the map walk is not; AllCameras is).
    std::vector<CameraState*> screenLayers;
    std::map<uint64_t, std::vector<CameraState*>> rtLayers;
    for (Camera* cam : Camera::AllCameras()) {
      auto it = cameras.find(cam->GetInstanceId());
      if (it == cameras.end()) continue;
      CameraState* cs = it->second.get();
      if (RenderTexture* rt = cs->target.Get()) rtLayers[rt->GetInstanceId()].push_back(cs);
      else screenLayers.push_back(cs);
    }
    const IntRect full{0, 0, width, height};
    std::vector<IntRect> rects;
    bool all = screenFull;
    for (CameraState* cs : screenLayers) {
      if (cs->fullDirty) all = true;
      for (const IntRect& r : cs->dirty) AddDirty(rects, Intersect(r, full));
    }
    for (const IntRect& r : overlayDirty) AddDirty(rects, Intersect(r, full));
    if (all) rects.assign(1, full);
    for (const IntRect& r : rects) {
      ComposeInBands(screen, screenLayers, r);
      stats.composedPixels += r.width * r.height;
      AddDirty(screenDirtyOut, r);
    }
    screenFull = false;
    for (auto& [rtId, layers] : rtLayers) {
      RenderTexture* rt = layers.front()->target.Get();
      // A picture drawn in parts is composited once it is whole; until then the target keeps
      // its last picture.
      const bool building = std::any_of(layers.begin(), layers.end(),
                                        [](const CameraState* cs) { return cs->building; });
      rt->SetComplete(!building);
      if (building) continue;
      const IntRect rtFull{0, 0, rt->Width(), rt->Height()};
      std::vector<IntRect> rtRects;
      bool rtAll = dirtyTargets.count(rtId) > 0;
      for (CameraState* cs : layers) {
        if (cs->fullDirty) rtAll = true;
        for (const IntRect& r : cs->dirty) AddDirty(rtRects, Intersect(r, rtFull));
      }
      if (rtAll) rtRects.assign(1, rtFull);
      for (const IntRect& r : rtRects) ComposeRect(rt->GetImage(), layers, false, false, r);
      if (!rtRects.empty()) rt->Touch();
    }
    dirtyTargets.clear();
    for (auto& [id, cs] : cameras) {
      cs->dirty.clear();
      cs->fullDirty = false;
    }
  }

  void MarkTargetDirty(const CameraState& cs) {
    if (const RenderTexture* rt = cs.target.Get()) dirtyTargets.insert(rt->GetInstanceId());
    else screenFull = true;
  }

  uint64_t CameraSignature(const Camera* cam) const {
    const Node* n = cam->GetNode();
    uint64_t h = kHashSeed;
    h = HashValue(h, n->GetPosition());
    h = HashValue(h, n->GetRotation());
    h = HashValue(h, cam->orthographicSize);
    h = HashValue(h, cam->cullingMask);
    h = HashValue(h, cam->backgroundColor);
    h = HashValue(h, cam->clearFlags);
    h = HashValue(h, cam->targetTexture.Get());
    h = HashValue(h, cam->PixelWidth());
    h = HashValue(h, cam->PixelHeight());
    return h;
  }

  void Frame() {
    stats = RenderStats{};
    partsBegun = 0;
    Engine* engine = Engine::Current();
    if (!engine) return;
    // The tables are bounded between frames, never while jobs of a frame point into them.
    if (profiles.size() > kMaxProfiles) profiles.clear();
    if (alongs.size() > kMaxAlongs) alongs.clear();
    if (!synced) FullSync(*engine);
    // Cameras: drop the states of cameras gone, (re)build those that changed.
    const std::vector<Camera*> cams = Camera::AllCameras();
    std::set<uint64_t> live;
    for (Camera* c : cams) live.insert(c->GetInstanceId());
    for (auto it = cameras.begin(); it != cameras.end();) {
      if (!live.count(it->first) || it->second->camera.IsEmpty()) {
        MarkTargetDirty(*it->second);
        // Nothing is drawing into its target any more, whatever it holds.
        if (RenderTexture* rt = it->second->target.Get(); rt && it->second->building)
          rt->SetComplete(true);
        it = cameras.erase(it);
      } else {
        ++it;
      }
    }
    for (Camera* cam : cams) {
      std::unique_ptr<CameraState>& slot = cameras[cam->GetInstanceId()];
      if (!slot) {
        slot = std::make_unique<CameraState>();
        slot->camera = cam;
      }
      CameraState& cs = *slot;
      const uint64_t sig = CameraSignature(cam);
      if (sig != cs.signature || cs.needFull) {
        if (!cs.needFull) MarkTargetDirty(cs);
        // Moved or resized halfway through a picture in parts: the new one is drawn whole.
        if (cs.building && sig != cs.signature) cs.buildWhole = true;
        cs.signature = sig;
        cs.needFull = true;
        cs.target = cam->targetTexture;
        cs.width = std::max(1, cam->PixelWidth());
        cs.height = std::max(1, cam->PixelHeight());
        const Node* n = cam->GetNode();
        const Quaternion q = n->GetRotation();
        cs.view.position = n->GetPosition();
        cs.view.right = q * Vector3{1, 0, 0};
        cs.view.up = q * Vector3{0, 1, 0};
        cs.view.forward = q * Vector3{0, 0, 1};
        cs.view.pixelsPerUnit = cs.height / (2.0f * std::max(1e-6f, cam->orthographicSize));
        cs.view.halfW = cs.width * 0.5f;
        cs.view.halfH = cs.height * 0.5f;
        cs.opaque = cam->clearFlags == CameraClearFlags::SolidColor && cam->backgroundColor.a >= 1.0f;
      }
    }
    // Changes, in the order they were reported. A camera that lost most of its items at once (a
    // reset) finds them in one pass over its list instead of one lookup per change.
    std::vector<Pending> changes;
    changes.swap(pending);
    ++stamp;
    size_t gone = 0;
    for (const Pending& p : changes) gone += p.renderer.IsEmpty() ? 1 : 0;
    for (auto& [id, cs] : cameras) {
      cs->swept = !cs->needFull && !cs->building && gone >= kMaxDirtyRemovals &&
                  2 * gone >= cs->items.size();
      if (cs->swept) SweepGone(*cs);
    }
    for (const Pending& p : changes) {
      Renderer* r = p.renderer.Get();
      int changedFrom = INT_MAX;
      bool shrunk = false;
      if (r && r->IsLineStrip()) changedFrom = static_cast<LineStrip*>(r)->TakeChangedFrom(shrunk);
      const bool isLive = IsLive(r);
      for (auto& [id, cs] : cameras) {
        if (cs->needFull) continue;
        if (cs->building) {
          // A change halfway through a picture in parts starts it again from scratch, drawn in
          // one frame this time, so that a camera whose view keeps changing still finishes.
          if (Concerns(*cs, p.id, r, isLive)) {
            cs->needFull = true;
            cs->buildWhole = true;
          }
          continue;
        }
        if (!(cs->swept && !isLive)) Apply(*cs, p.id, r, isLive, changedFrom, shrunk);
      }
    }
    for (auto& [id, cs] : cameras) CompactRemoved(*cs);
    for (auto& [id, cs] : cameras) DrawCamera(*cs);
    Compose();
    for (auto& [id, cs] : cameras) {
      for (const Checkpoint& cp : cs->checkpoints) stats.checkpointBytes += cp.image.ByteSize();
      for (const Image& img : cs->spareImages) stats.spareBytes += img.ByteSize();
      for (const uint64_t owner : cs->coverageOwners) {
        auto it = cs->items.find(owner);
        if (it != cs->items.end() && it->second->coverage) stats.coverageBytes += it->second->coverage->MemoryBytes();
      }
    }
    ReleaseMemory();
  }

  // -------------------------------------------------------------------------------------------
  // 7. memory given back
  // What a frame took out is freed at its end: a few items at once; a large release (a reset,
  // dropped picture buffers) on a thread of its own, so that the frame does not wait for the
  // allocator and the kernel to take thousands of blocks and pages back.
  void ReleaseMemory() {
    StrokeCoverage::TrimPools();
    std::vector<Image> images;
    for (auto& [id, cs] : cameras) {
      for (Image& img : cs->droppedImages) images.push_back(std::move(img));
      cs->droppedImages.clear();
    }
    if (freeLater.size() < kFreeApartItems && images.empty() && tablesToFree.empty()) {
      freeLater.clear();
      return;
    }
    if (releaser.joinable()) releaser.join();
    releaser = std::thread([items = std::move(freeLater), images = std::move(images),
                            tables = std::move(tablesToFree)]() mutable {
      items.clear();
      tables.clear();
      images.clear();
    });
    freeLater.clear();
    tablesToFree.clear();
  }
};

RenderSystem::RenderSystem(int width, int height)
    : state_(std::make_unique<State>()), previous_(g_current) {
#if defined(__GLIBC__)
  // Picture buffers are megabytes each. Once one is freed, glibc raises its thresholds for the
  // rest of the run: blocks that size then come from its heaps, and every thread's heap keeps
  // twice that free at its top, so memory freed later is not given back. Fixed at glibc's
  // defaults, large buffers stay mapped on their own and freed heap memory goes back.
  static const bool fixedThresholds =
      mallopt(M_MMAP_THRESHOLD, 128 * 1024) != 0 && mallopt(M_TRIM_THRESHOLD, 128 * 1024) != 0;
  (void)fixedThresholds;
#endif
  g_current = this;
  Resize(width, height);
}

RenderSystem::~RenderSystem() {
  if (g_current == this) g_current = previous_;
}

RenderSystem* RenderSystem::Current() { return g_current; }

void RenderSystem::Resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  Screen::width = width;
  Screen::height = height;
  state_->width = width;
  state_->height = height;
  state_->screen.Resize(width, height);
  state_->screen.Clear(0, 0, 0, 255);
  state_->screenFull = true;
}

void RenderSystem::RenderFrame() { state_->Frame(); }

const Image& RenderSystem::ScreenImage() const { return state_->screen; }

std::vector<IntRect> RenderSystem::TakeDirtyRects() {
  std::vector<IntRect> out;
  out.swap(state_->screenDirtyOut);
  return out;
}

void RenderSystem::AddOverlay(Overlay* overlay) {
  for (const OverlayState& o : state_->overlays)
    if (o.overlay == overlay) return;
  OverlayState o;
  o.overlay = overlay;
  state_->overlays.push_back(std::move(o));
  state_->screenFull = true;
}

void RenderSystem::RemoveOverlay(Overlay* overlay) {
  std::erase_if(state_->overlays, [&](const OverlayState& o) { return o.overlay == overlay; });
  state_->screenFull = true;
}

void RenderSystem::Register(Renderer* renderer) { state_->Add(renderer); }
void RenderSystem::Unregister(Renderer* renderer) { state_->Remove(renderer); }

void RenderSystem::NotifyChanged(Renderer* renderer) {
  if (state_->IsRegistered(renderer)) state_->Queue(renderer);
}

const RenderStats& RenderSystem::LastFrameStats() const { return state_->stats; }
void RenderSystem::SetCheckpointWork(uint64_t pixels) { state_->checkpointWork = std::max<uint64_t>(1, pixels); }

}  // namespace engine
