// ShareScreenScript: the newest work found, shown and handed to the bridge; the two buttons, the
// back key and Ctrl+S.
#include "works/ShareScreenScript.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/CommunicationController.h"
#include "screen/HudControls.h"
#include "shell/SceneNames.h"
#include "shell/SoundController.h"
#include "works/MyWorksControler.h"
#include "works/MyWorksWrapperController.h"
#include "works/SavedWorks.h"

using engine::Input;
using engine::KeyCode;

namespace works {
namespace {

constexpr const char* kSetAsWallpaper = "SetAsWallpaper";
constexpr const char* kStartNewGame = "StartNewGame";
constexpr int kShownSide = 1024;  // the square of the image that is shown, from (0, 0)

}  // namespace

std::optional<WorkFile> ShareScreenScript::NewestWork() {
  // The listing is in ascending work-number order and holds large images only.
  std::vector<WorkFile> works = SavedWorks::ListSavedWorks();
  if (works.empty()) return std::nullopt;
  return std::move(works.back());
}

bool ShareScreenScript::LoadWork(const std::string& path, engine::Texture2D& texture,
                                 std::string& error) {
  std::vector<uint8_t> bytes;
  if (!engine::DataFolder::ReadFile(path, engine::FileKind::Picture, bytes, error)) return false;
  if (texture.LoadImage(bytes)) return true;
  error = "picture " + path + ": cannot be decoded";
  return false;
}

std::shared_future<ShareScreenScript::Prefetched> ShareScreenScript::Prefetch() {
  engine::Engine* e = engine::Engine::Current();
  // The folder is listed and the image made here, on the main thread; the worker only reads
  // one fixed file into that image.
  const std::optional<WorkFile> newest = NewestWork();
  if (!e || !newest) return {};
  // Right after a save the bridge holds the work's picture: there is nothing to read.
  if (const platform::CommunicationController* bridge =
          platform::CommunicationController::instance.Get();
      bridge && bridge->HoldsSavedWork(SavedWorks::SavedWorkPath(newest->tag)))
    return {};
  Prefetched job;
  job.path = newest->path;
  engine::Texture2D* texture = e->CreateAsset<engine::Texture2D>(0, 0);
  job.texture = texture;
  return std::async(std::launch::async,
                    [job, texture]() mutable {
                      job.loaded = LoadWork(job.path, *texture, job.error);
                      return job;
                    })
      .share();
}

engine::Texture2D* ShareScreenScript::TakeWork(const std::string& path) {
  // The picture the capture handed over for this very file, else the file itself.
  if (platform::CommunicationController* bridge = platform::CommunicationController::instance.Get())
    if (engine::Texture2D* handed = bridge->TakeSavedWork(path)) return handed;
  if (prefetched.valid()) {
    // A copy: the shared result goes with the future, released just below.
    const Prefetched job = prefetched.get();
    engine::Texture2D* texture = job.texture.Get();
    const bool usable = job.path == path && job.loaded;
    if (!job.loaded && job.path == path) engine::Log::Error(job.error);
    prefetched = {};
    if (usable && texture) return texture;
    if (texture) engine::Object::Destroy(texture);
    if (job.path == path) return nullptr;  // it was read and failed; reading it again won't help
  }
  engine::Engine* e = engine::Engine::Current();
  if (!e) return nullptr;
  engine::Texture2D* texture = e->CreateAsset<engine::Texture2D>(0, 0);
  std::string error;
  if (LoadWork(path, *texture, error)) return texture;
  engine::Log::Error(error);
  engine::Object::Destroy(texture);
  return nullptr;
}

void ShareScreenScript::Awake() { RegisterInstance(false); }

void ShareScreenScript::OnEnable() {
  if (!IsInstance()) return;
  if (!engine::DataFolder::DirectoryExists(SavedWorks::ShareFolder())) {
    std::string error;
    if (!engine::DataFolder::CreateDirectory(SavedWorks::ShareFolder(), error))
      engine::Log::Error(error);
  }
  std::string tag;
  if (engine::DataFolder::DirectoryExists(SavedWorks::WorksFolder())) {
    imagePath.clear();
    const std::optional<WorkFile> newest = NewestWork();
    // With no work in the folder there is nothing to show and nothing to add to the gallery.
    if (!newest) return;
    tag = newest->tag;
    const std::string path = SavedWorks::SavedWorkPath(tag);
    if (engine::DataFolder::FileExists(path)) {
      imagePath = path;
      platform::CommunicationController* bridge = platform::CommunicationController::instance.Get();
      if (bridge) {
        // The previous work's image goes: nothing else holds it once the bridge lets it go.
        if (engine::Texture2D* old = bridge->texture.Get()) engine::Object::Destroy(old);
        bridge->texture = nullptr;
      }
      if (engine::Texture2D* texture = TakeWork(path)) {
        ShowWork(texture, tag);
        if (bridge) bridge->texture = texture;
      }
    }
  }
  AddImageToMyWorks(tag);
}

void ShareScreenScript::ShowWork(engine::Texture2D* texture, const std::string& tag) {
  engine::Engine* e = engine::Engine::Current();
  if (!e || texture->Width() <= 0 || texture->Height() <= 0) return;
  texture->name = SavedWorks::SavedWorkName(tag);
  texture->filterMode = engine::FilterMode::Bilinear;
  shownTexture = texture;
  // The square from (0, 0), 1024 wide, or the whole of a smaller image's shorter side.
  const int side = std::min({kShownSide, texture->Width(), texture->Height()});
  auto* sprite = e->CreateAsset<engine::Sprite>(texture);
  sprite->rect = {0.0f, 0.0f, static_cast<float>(side), static_cast<float>(side)};
  sprite->pivot = {0.5f, 0.5f};
  sprite->name = texture->name;
  if (engine::Sprite* old = shownSprite.Get()) engine::Object::Destroy(old);
  shownSprite = sprite;
  if (engine::ui::Image* holder = imageHolder.Get()) {
    holder->sprite = sprite;
    holder->GetNode()->SetActive(true);
  }
}

void ShareScreenScript::Start() {
  if (engine::ui::Button* b = SetAsWallpaperButton.Get())
    b->AddListener([this] { SetAsWallpaperClickedClicked(); });
  if (engine::ui::Button* b = StartNewButton.Get())
    b->AddListener([this] { StartNewGameClicked(); });
}

void ShareScreenScript::Update() {
  if (Input::GetKeyUp(KeyCode::Escape)) Back();
  // A share copy of the work on screen; without one there is nothing to copy. A quick chord can
  // bring Ctrl's press and release into the same frame as the S, so a press this frame counts.
  const bool control = Input::GetKey(KeyCode::Control) || Input::GetKeyDown(KeyCode::Control);
  if (control && Input::GetKeyDown(KeyCode::S) && !imagePath.empty()) {
    if (platform::CommunicationController* bridge =
            platform::CommunicationController::instance.Get())
      bridge->SaveNewImage(imagePath);
  }
}

void ShareScreenScript::OnDestroy() {
  // A decode that was never taken: its worker is done with the image once the wait returns.
  if (prefetched.valid()) {
    if (engine::Texture2D* unused = prefetched.get().texture.Get()) engine::Object::Destroy(unused);
    prefetched = {};
  }
  if (engine::Sprite* sprite = shownSprite.Get()) engine::Object::Destroy(sprite);
  // The image stays while the bridge holds it for share copies; otherwise nothing does.
  const platform::CommunicationController* bridge =
      platform::CommunicationController::instance.Get();
  engine::Texture2D* texture = shownTexture.Get();
  if (texture && (!bridge || bridge->texture.Get() != texture)) engine::Object::Destroy(texture);
}

void ShareScreenScript::SetAsWallpaperClickedClicked() {
  if (shell::SoundController* sound = shell::SoundController::instance.Get())
    sound->PlayButtonSound();
  functionToExecute = kSetAsWallpaper;
  ExecuteFunction(kSetAsWallpaper);
}

void ShareScreenScript::StartNewGameClicked() {
  if (shell::SoundController* sound = shell::SoundController::instance.Get())
    sound->PlayButtonSound();
  functionToExecute = kStartNewGame;
  ExecuteFunction(kStartNewGame);
}

void ShareScreenScript::ExecuteFunction(const std::string& functionName) {
  if (functionName == kSetAsWallpaper) {
    SetAsWallpaper();
  } else if (functionName == kStartNewGame) {
    StartNewGame();
  }
}

void ShareScreenScript::SetAsWallpaper() {
  if (platform::CommunicationController* bridge = platform::CommunicationController::instance.Get())
    bridge->SetImageAsWallpaper(imagePath);
}

void ShareScreenScript::StartNewGame() {
  screen::HudControls::continueEditing = false;
  if (engine::Engine* e = engine::Engine::Current())
    e->Scenes().LoadScene(shell::SceneNames::MainScene);
}

void ShareScreenScript::Back() {
  if (shell::SoundController* sound = shell::SoundController::instance.Get())
    sound->PlayButtonSound();
  StartNewGame();
}

void ShareScreenScript::AddImageToMyWorks(const std::string& indexForImage) {
  MyWorksWrapperController* wrapper = MyWorksWrapperController::instance.Get();
  if (MyWorksControler* gallery = wrapper ? wrapper->myWorksController.Get() : nullptr)
    gallery->CreateElements(indexForImage);
}

}  // namespace works
