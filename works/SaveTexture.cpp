// SaveTexture: the capture's frame task on the main thread and the worker's job. The main
// thread only copies the render texture and, when the worker is done, hands the screen on; the
// worker converts, scales, encodes and writes, and fills the share screen's picture of the work.
// The worker touches nothing but its request (that picture included, which nothing else refers
// to until the worker is done), its result and the two folders (no log, no other engine state).
#include "works/SaveTexture.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Png.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "localization/xmlParser.h"
#include "platform/CommunicationController.h"
#include "screen/HudControls.h"
#include "shell/CustomEvents.h"
#include "shell/SceneNames.h"
#include "works/SavedWorks.h"

using engine::DataFolder;
using engine::Node;

namespace works {
namespace {

constexpr const char* kExtension = ".png";
constexpr int kBlock = SaveTexture::kImageSize / SaveTexture::kThumbSize;  // 4

void Reach(SaveStep step) {
  if (SaveTexture::faultHook) SaveTexture::faultHook(step);
}

// One premultiplied channel back to straight alpha, rounded as the engine's read-back does.
inline uint8_t Unpremultiply(unsigned c, unsigned a) {
  return static_cast<uint8_t>(std::min(255u, (c * 255u + a / 2u) / a));
}

inline void StraightPixel(const uint8_t* in, uint8_t* out) {
  const unsigned a = in[3];
  if (a == 255) {
    std::memcpy(out, in, 4);
  } else if (a == 0) {
    std::memset(out, 0, 4);
  } else {
    out[0] = Unpremultiply(in[0], a);
    out[1] = Unpremultiply(in[1], a);
    out[2] = Unpremultiply(in[2], a);
    out[3] = static_cast<uint8_t>(a);
  }
}

bool IsOpaque(const engine::Image& image) {
  const uint8_t* p = image.Data();
  const size_t size = image.ByteSize();
  uint8_t all = 255;
  for (size_t i = 3; i < size; i += 4) all &= p[i];
  return all == 255;
}

std::string FilePath(const std::string& folder, const std::string& name) {
  return DataFolder::Join(folder, name + kExtension);
}

// A large image left without its thumbnail by a save that was stopped between the two files
// becomes a whole work again: its thumbnail is made from it. Nothing changes when it does not
// decode. Returns whether the thumbnail is now there.
bool CompleteThumbnail(const std::string& largePath, const std::string& thumbPath) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!DataFolder::ReadFile(largePath, engine::FileKind::Picture, bytes, error)) return false;
  std::optional<engine::PngPicture> picture = engine::Png::Decode(bytes, largePath, error);
  if (!picture || picture->width != SaveTexture::kImageSize ||
      picture->height != SaveTexture::kImageSize)
    return false;
  engine::Image canvas(picture->width, picture->height);
  uint8_t* out = canvas.Data();
  for (const engine::Color32& c : picture->pixels) {
    out[0] = static_cast<uint8_t>((c.r * c.a + 127) / 255);
    out[1] = static_cast<uint8_t>((c.g * c.a + 127) / 255);
    out[2] = static_cast<uint8_t>((c.b * c.a + 127) / 255);
    out[3] = c.a;
    out += 4;
  }
  const std::vector<uint8_t> thumb = SaveTexture::Thumbnail(canvas);
  const std::vector<uint8_t> png = engine::Png::Encode(
      thumb.data(), SaveTexture::kThumbSize, SaveTexture::kThumbSize, SaveTexture::kThumbSize * 4);
  return !png.empty() && DataFolder::WriteFileAtomically(thumbPath, png, error);
}

}  // namespace

std::vector<uint8_t> SaveTexture::Straight(const engine::Image& canvas) {
  std::vector<uint8_t> out(canvas.ByteSize());
  const uint8_t* in = canvas.Data();
  for (size_t i = 0; i < out.size(); i += 4) StraightPixel(in + i, out.data() + i);
  return out;
}

std::vector<uint8_t> SaveTexture::Thumbnail(const engine::Image& canvas) {
  std::vector<uint8_t> out(static_cast<size_t>(kThumbSize) * kThumbSize * 4);
  if (canvas.Width() != kImageSize || canvas.Height() != kImageSize) return out;
  // The mean is taken of premultiplied values, so a transparent pixel adds no colour to its
  // block; only the mean is turned back to straight alpha.
  for (int y = 0; y < kThumbSize; ++y) {
    for (int x = 0; x < kThumbSize; ++x) {
      unsigned sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < kBlock; ++dy) {
        const uint8_t* p = canvas.Row(y * kBlock + dy) + static_cast<size_t>(x) * kBlock * 4;
        for (int dx = 0; dx < kBlock * 4; dx += 4) {
          sum[0] += p[dx];
          sum[1] += p[dx + 1];
          sum[2] += p[dx + 2];
          sum[3] += p[dx + 3];
        }
      }
      constexpr unsigned kCount = kBlock * kBlock;
      const uint8_t mean[4] = {static_cast<uint8_t>((sum[0] + kCount / 2) / kCount),
                               static_cast<uint8_t>((sum[1] + kCount / 2) / kCount),
                               static_cast<uint8_t>((sum[2] + kCount / 2) / kCount),
                               static_cast<uint8_t>((sum[3] + kCount / 2) / kCount)};
      StraightPixel(mean, out.data() + (static_cast<size_t>(y) * kThumbSize + x) * 4);
    }
  }
  return out;
}

SaveResult SaveTexture::WriteWork(const SaveRequest& request) {
  SaveResult result;
  if (request.canvas.Width() != kImageSize || request.canvas.Height() != kImageSize) {
    result.error = "the canvas read back is not " + std::to_string(kImageSize) + " pixels a side";
    return result;
  }
  // The number: past the counter and past every work on disk, so that a name is never written
  // over, a deleted work's number never comes back (not even when the preferences were lost)
  // and the newest work always has the highest number. INT_MAX itself is never taken: the
  // counter must be able to go past it.
  const std::vector<WorkFile> larges =
      SavedWorks::ListWorkFiles(request.worksFolder, SavedWorks::kSavedWorkPrefix);
  const std::vector<WorkFile> thumbs =
      SavedWorks::ListWorkFiles(request.thumbsFolder, SavedWorks::kThumbPrefix);
  int64_t next = std::max<int64_t>(request.firstNumber, 0);
  for (const std::vector<WorkFile>* files : {&larges, &thumbs})
    if (!files->empty()) next = std::max<int64_t>(next, int64_t{files->back().number} + 1);
  // A large image that a stopped save left without its thumbnail (only saves not yet counted
  // can be such) is made whole again, so the two listings stay in step.
  for (const WorkFile& large : larges) {
    if (large.number < request.firstNumber) continue;
    const bool hasThumb = std::any_of(thumbs.begin(), thumbs.end(),
                                      [&](const WorkFile& t) { return t.number == large.number; });
    if (!hasThumb)
      CompleteThumbnail(large.path,
                        FilePath(request.thumbsFolder, SavedWorks::ThumbName(large.tag)));
  }
  std::string largePath, thumbPath;
  for (;; ++next) {
    if (next >= INT32_MAX) {
      result.error = "no work number is left";
      return result;
    }
    const std::string tag = SavedWorks::WorkTag(static_cast<int32_t>(next));
    largePath = FilePath(request.worksFolder, SavedWorks::SavedWorkName(tag));
    thumbPath = FilePath(request.thumbsFolder, SavedWorks::ThumbName(tag));
    // Anything at all under either name (a folder, a link) leaves that number alone too.
    if (!DataFolder::Exists(largePath) && !DataFolder::Exists(thumbPath)) break;
  }
  const int32_t number = static_cast<int32_t>(next);
  result.number = number;
  Reach(SaveStep::NumberChosen);

  // An opaque canvas (the background camera clears to an opaque colour) is its own straight
  // picture; only one with some transparency is converted first.
  std::vector<uint8_t> straight;
  if (!IsOpaque(request.canvas)) straight = Straight(request.canvas);
  const uint8_t* pixels = straight.empty() ? request.canvas.Data() : straight.data();
  // The thumbnail is scaled and encoded on a thread of its own while the large image is encoded
  // here, and the share screen's picture is filled there too: the large encode is most of the
  // work, the rest then costs little.
  std::vector<uint8_t> thumb;
  std::jthread thumbnailer([&] {
    const std::vector<uint8_t> small = Thumbnail(request.canvas);
    thumb = engine::Png::Encode(small.data(), kThumbSize, kThumbSize, kThumbSize * 4);
    if (engine::Texture2D* picture = request.picture;
        picture && picture->Width() == kImageSize && picture->Height() == kImageSize) {
      std::vector<engine::Color32> colors(static_cast<size_t>(kImageSize) * kImageSize);
      static_assert(sizeof(engine::Color32) == 4);
      std::memcpy(colors.data(), pixels, colors.size() * 4);
      picture->SetPixels32(colors);
      picture->Apply();
    }
  });
  const std::vector<uint8_t> large =
      engine::Png::Encode(pixels, kImageSize, kImageSize, kImageSize * 4);
  thumbnailer.join();  // long done: the thumbnail is a sixteenth of the work
  if (large.empty() || thumb.empty()) {
    result.error = "the pictures could not be encoded";
    return result;
  }
  Reach(SaveStep::LargeEncoded);

  // Each file goes to a temporary name in its folder, is flushed and renamed into place, so a
  // work's name only ever carries a whole picture.
  if (!DataFolder::WriteFileAtomically(largePath, large, result.error)) return result;
  Reach(SaveStep::LargeWritten);
  if (!DataFolder::WriteFileAtomically(thumbPath, thumb, result.error)) {
    // Half a work would put the gallery's two listings out of step: the large image goes too.
    std::string removeError;
    if (!DataFolder::RemoveFile(largePath, removeError)) result.error += "; " + removeError;
    return result;
  }
  Reach(SaveStep::ThumbWritten);
  result.saved = true;
  return result;
}

void SaveTexture::OnEnable() {
  // The thumbnail folder is made too when only it is missing: without it no save could succeed.
  // Without a data folder nothing is made here (the write then fails and says so).
  const std::string& data = engine::Application::persistentDataPath;
  if (!data.empty() && DataFolder::DirectoryExists(data)) {
    std::string error;
    for (const std::string& folder : {SavedWorks::WorksFolder(), SavedWorks::ThumbsFolder()})
      if (!DataFolder::DirectoryExists(folder)) DataFolder::CreateDirectory(folder, error);
  }
  imageIndex = std::max(0, engine::PreferenceStore::GetInt(kCounterKey, 0));
  StartTask(SaveTextureImage(), "SaveTextureImage");
}

void SaveTexture::OnDestroy() { worker_.Join(); }

engine::Task SaveTexture::SaveTextureImage() {
  // The save camera was switched on with this node: the frame that ends now has begun its
  // picture. A large drawing goes into rt over several frames (the loading screen shows
  // meanwhile), so the read-back waits for the whole picture, as long as the camera is on.
  co_await engine::NextFrame{};
  co_await engine::EndOfFrame{};
  while (!IsPictureComplete()) {
    co_await engine::NextFrame{};
    co_await engine::EndOfFrame{};
  }

  SaveResult failed;
  failed.number = imageIndex;
  const engine::RenderTexture* target = rt.Get();
  if (engine::Application::persistentDataPath.empty()) {
    failed.error = "there is no data folder";
    Finish(failed);
    co_return;
  }
  if (!target) {
    failed.error = "there is no render texture to read";
    Finish(failed);
    co_return;
  }
  // The read-back: the lower-left square of rt, copied as it stands; the worker does the rest.
  SaveRequest request;
  request.canvas = engine::Image(kImageSize, kImageSize);
  const engine::Image& source = target->GetImage();
  const int width = std::min(kImageSize, source.Width());
  for (int y = 0; y < std::min(kImageSize, source.Height()); ++y)
    std::memcpy(request.canvas.Row(y), source.Row(y), static_cast<size_t>(width) * 4);
  request.worksFolder = SavedWorks::WorksFolder();
  request.thumbsFolder = SavedWorks::ThumbsFolder();
  request.firstNumber = imageIndex;
  // The share screen's picture of the work, made here and filled by the worker.
  engine::Texture2D* picture = nullptr;
  if (engine::Engine* e = engine::Engine::Current();
      e && platform::CommunicationController::instance.Get())
    picture = e->CreateAsset<engine::Texture2D>(kImageSize, kImageSize);
  request.picture = picture;

  auto result = std::make_shared<SaveResult>();
  auto done = std::make_shared<std::atomic<bool>>(false);
  worker_.Join();
  worker_.thread = std::thread([request = std::move(request), result, done] {
    *result = WriteWork(request);
    done->store(true, std::memory_order_release);
  });
  if (engine::Application::headless) {
    // On the fixed frame clock the save ends in the frame after the read-back, waiting for the
    // worker if need be, so that a replay ends its save in the same frame on every run.
    co_await engine::NextFrame{};
  } else {
    // The flag lives in this frame (`done`) until the task ends; the condition only reads it.
    const std::atomic<bool>* flag = done.get();
    co_await engine::WaitUntil{[flag] { return flag->load(std::memory_order_acquire); }};
  }
  worker_.Join();
  Finish(*result, picture);
}

bool SaveTexture::IsPictureComplete() const {
  const engine::RenderTexture* target = rt.Get();
  const Node* camera = saveImageCamera.Get();
  return !target || target->IsComplete() || !camera || !camera->IsActiveInHierarchy();
}

void SaveTexture::Finish(const SaveResult& result, engine::Texture2D* picture) {
  // Deactivating this node stops the task only at its next wait; the rest runs now.
  GetNode()->SetActive(false);
  screen::HudControls* hud = hudController.Get();
  if (hud) {
    if (Node* n = hud->HeaderObject.Get()) n->SetActive(true);
    if (Node* n = hud->FooterObject.Get()) n->SetActive(true);
  }
  if (Node* n = saveImageCamera.Get()) n->SetActive(false);
  Node* loading = hud ? hud->loadingScreen.Get() : nullptr;

  platform::CommunicationController* bridge = platform::CommunicationController::instance.Get();
  if (picture) {
    if (result.saved && bridge)
      bridge->HandOverSavedWork(SavedWorks::SavedWorkPath(SavedWorks::WorkTag(result.number)),
                                picture);
    else
      engine::Object::Destroy(picture);
  }
  if (!result.saved) {
    engine::Log::Error("the drawing could not be saved: " + result.error);
    if (loading) loading->SetActive(false);
    // The drawing stays as it is, and the header slides back with the canvas free again.
    shell::CustomEvents::enableDrawingEvent.Raise();
    ToastSaveFailed();
    return;
  }
  imageIndex = result.number + 1;
  engine::PreferenceStore::SetInt(kCounterKey, imageIndex);
  // A counter that cannot be flushed costs nothing: the next save steps over the files.
  if (!engine::PreferenceStore::Save())
    engine::Log::Error("the work counter could not be stored; the next save looks past it");
  Reach(SaveStep::CounterRaised);
  if (loading) loading->SetActive(false);
  engine::Engine* engine = engine::Engine::Current();
  if (engine && engine->Scenes().HasScene(shell::SceneNames::ShareScene)) {
    engine->Scenes().LoadScene(shell::SceneNames::ShareScene);
  } else {
    // Without a share screen the drawing screen stays, free to draw on.
    engine::Log::Error(std::string("no scene named \"") + shell::SceneNames::ShareScene + "\"");
    shell::CustomEvents::enableDrawingEvent.Raise();
  }
  Reach(SaveStep::SceneRequested);
}

void SaveTexture::ToastSaveFailed() {
  engine::Engine* engine = engine::Engine::Current();
  Node* node = engine ? engine->Find("Localization") : nullptr;
  auto* parser = node ? node->GetComponent<localization::xmlParser>() : nullptr;
  platform::CommunicationController* bridge = platform::CommunicationController::instance.Get();
  if (!parser || !bridge) return;
  bridge->ShowToast(parser->VratiMiTekst(kSaveFailedText));
}

}  // namespace works
