// The bridge: host calls, the seasonal categories, the watermark and the share copies.
#include "platform/CommunicationController.h"

#include <time.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Png.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Resources.h"
#include "localization/xmlParser.h"
#include "platform/HostActivity.h"

namespace platform {
namespace {

constexpr const char* kStartTimeKey = "startTime";
constexpr int kShareAppEntry = 34;

std::string WorksFolder() { return engine::Application::persistentDataPath + "/SavedWorks"; }
std::string ShareFolder() { return WorksFolder() + "/SharedImages"; }

// The local date and time in a general, locale-independent form: "2024-03-14 14:05:09".
std::string LocalDateTimeText() {
  const time_t now = time(nullptr);
  struct tm local {};
  if (!localtime_r(&now, &local)) return {};
  std::array<char, 64> buffer{};
  const size_t n = strftime(buffer.data(), buffer.size(), "%Y-%m-%d %H:%M:%S", &local);
  return std::string(buffer.data(), n);
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// b + (w - b) * w.alpha on the rows 0 .. watermark height - 1 of a bottom-up pixel buffer,
// every column of the background, all four channels. Columns past the watermark's width read
// its last column (the picture is meant to be at least as wide as the image).
void BlendWatermark(std::vector<engine::Color32>& pixels, int width, int height,
                    const engine::Texture2D& watermark) {
  const int rows = std::min(height, watermark.Height());
  const std::vector<engine::Color32>& marks = watermark.GetPixels32();
  const int markWidth = watermark.Width();
  if (markWidth <= 0 || rows <= 0) return;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < width; ++x) {
      engine::Color32& b = pixels[static_cast<size_t>(y) * width + x];
      const engine::Color32& w =
          marks[static_cast<size_t>(y) * markWidth + std::min(x, markWidth - 1)];
      const float a = w.a / 255.0f;
      const auto mix = [a](uint8_t from, uint8_t to) {
        const float bf = from / 255.0f;
        return ToByte(bf + (to / 255.0f - bf) * a);
      };
      b = engine::Color32{mix(b.r, w.r), mix(b.g, w.g), mix(b.b, w.b), mix(b.a, w.a)};
    }
  }
}

}  // namespace

void CommunicationController::Awake() {
  if (!RegisterInstance(true)) return;
  // The first launch is recorded once; the store is flushed with everything else at quit.
  if (!engine::PreferenceStore::HasKey(kStartTimeKey))
    engine::PreferenceStore::SetString(kStartTimeKey, LocalDateTimeText());
}

void CommunicationController::OnEnable() {
  if (!IsInstance()) return;
  if (HostActivity* host = HostActivity::Current()) host->StopFakeFlash("");
}

void CommunicationController::Start() {
  if (!IsInstance()) return;
  // The works folder alone: the start scene's loader makes the whole layout on a fresh install.
  // Without a data folder (a bare test engine) there is nowhere to put it.
  if (engine::Application::persistentDataPath.empty()) return;
  const std::string folder = WorksFolder();
  if (engine::DataFolder::DirectoryExists(folder)) return;
  std::string error;
  if (!engine::DataFolder::CreateDirectory(folder, error)) engine::Log::Error(error);
}

void CommunicationController::SetImageAsWallpaper(const std::string& imagePath) {
  if (HostActivity* host = HostActivity::Current()) host->SetImageAsWallpaper(imagePath);
}

void CommunicationController::ShareAppDefault() {
  localization::xmlParser* parser = nullptr;
  if (engine::Engine* engine = engine::Engine::Current())
    if (engine::Node* node = engine->Find("Localization"))
      parser = node->GetComponent<localization::xmlParser>();
  if (!parser) parser = localization.Get();
  const std::string text = parser ? parser->VratiMiTekst(kShareAppEntry) : std::string();
  if (HostActivity* host = HostActivity::Current()) host->ShareAppDefault(text);
}

void CommunicationController::ShowToast(const std::string& toastText) {
  if (HostActivity* host = HostActivity::Current()) host->Toastuj(toastText);
}

void CommunicationController::SqueduleNotif(int32_t notifID, const std::string& notifText,
                                            int32_t seconds) {
  if (HostActivity* host = HostActivity::Current())
    host->SqueduleNotif(notifID, notifText, seconds);
}

void CommunicationController::UnSqueduleNotif(int32_t notifID) {
  if (HostActivity* host = HostActivity::Current()) host->UnSqueduleNotif(notifID);
}

bool CommunicationController::IsOnline() const {
  const HostActivity* host = HostActivity::Current();
  const engine::NetworkReachability reach =
      host ? host->Reachability() : engine::Application::internetReachability;
  return reach == engine::NetworkReachability::ReachableViaCarrierDataNetwork ||
         reach == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

void CommunicationController::SaveNewImage(const std::string& imagePath) {
  StopTask(saveNewImageCoorutine);
  saveNewImageCoorutine = StartTask(SaveNewImageCoorutine(imagePath), "SaveNewImageCoorutine");
}

engine::Task CommunicationController::SaveNewImageCoorutine(std::string imagePath) {
  if (!engine::DataFolder::FileExists(imagePath) || engine::Application::persistentDataPath.empty())
    co_return;
  co_await engine::NextFrame{};
  co_await engine::EndOfFrame{};
  const engine::Texture2D* source = texture.Get();
  if (!source) {
    engine::Log::Error("share copy of " + imagePath + ": no image to copy");
    co_return;
  }
  const std::string path =
      ShareFolder() + "/ShareImage" + std::to_string(engine::Random::Range(1, 100000)) + ".png";
  // The copy is made from a copy of the pixels: the image the share screen shows, and every
  // later copy, stay free of the watermark.
  std::vector<engine::Color32> pixels = source->GetPixels32();
  if (const engine::Texture2D* mark = watermarkTex.Get())
    BlendWatermark(pixels, source->Width(), source->Height(), *mark);
  std::string error;
  if (!engine::DataFolder::DirectoryExists(ShareFolder()) &&
      !engine::DataFolder::CreateDirectory(ShareFolder(), error)) {
    engine::Log::Error(error);
    co_return;
  }
  // The path is kept, and the host told, only once the file is there: a failed write names no
  // copy.
  if (engine::Png::EncodeFile(path, pixels, source->Width(), source->Height())) {
    shareImagePathWithWatermark = path;
    if (HostActivity* host = HostActivity::Current()) host->ShareImageSaved(path);
  }
  co_await engine::EndOfFrame{};
  engine::Resources::UnloadUnusedAssets();
  co_await engine::EndOfFrame{};
}

engine::Texture2D* CommunicationController::AddWatermark(engine::Texture2D* background,
                                                         const engine::Texture2D* watermark) {
  if (!background || !watermark) return background;
  std::vector<engine::Color32> pixels = background->GetPixels32();
  BlendWatermark(pixels, background->Width(), background->Height(), *watermark);
  background->SetPixels32(pixels);
  background->Apply();
  return background;
}

void CommunicationController::ActivateNewCategory(const std::string& categoryName) {
  ResetAllCategories();
  newCateoryActive = true;
  const std::array<std::pair<const char*, bool CommunicationController::*>, 5> categories{{
      {"Halloween", &CommunicationController::HalloweenCategory},
      {"NewYear", &CommunicationController::NewYearCategory},
      {"ValentinesDay", &CommunicationController::ValentinesDayCategory},
      {"WomansDay", &CommunicationController::WomansDayCategory},
      {"Easter", &CommunicationController::EasterCategory},
  }};
  for (const auto& [name, flag] : categories) {
    if (categoryName == name) {
      this->*flag = true;
      return;
    }
  }
  newCateoryActive = false;
}

void CommunicationController::HandOverSavedWork(const std::string& path,
                                                engine::Texture2D* picture) {
  if (engine::Texture2D* old = savedWork_.Get(); old && old != picture)
    engine::Object::Destroy(old);
  savedWork_ = picture;
  savedWorkPath_ = picture ? path : std::string();
}

bool CommunicationController::HoldsSavedWork(const std::string& path) const {
  return savedWork_.Get() && !path.empty() && savedWorkPath_ == path;
}

engine::Texture2D* CommunicationController::TakeSavedWork(const std::string& path) {
  engine::Texture2D* picture = savedWork_.Get();
  const bool match = HoldsSavedWork(path);
  savedWork_ = nullptr;
  savedWorkPath_.clear();
  if (match) return picture;
  if (picture) engine::Object::Destroy(picture);
  return nullptr;
}

void CommunicationController::ResetAllCategories() {
  HalloweenCategory = false;
  NewYearCategory = false;
  ValentinesDayCategory = false;
  WomansDayCategory = false;
  EasterCategory = false;
}

}  // namespace platform
