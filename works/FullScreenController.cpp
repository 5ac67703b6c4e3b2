// FullScreenController: the work's picture brought from a worker, the six buttons, the back key,
// the way back to the gallery and the deletion.
#include "works/FullScreenController.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "localization/xmlParser.h"
#include "platform/CommunicationController.h"
#include "screen/HudControls.h"
#include "shell/CustomEvents.h"
#include "shell/SceneNames.h"
#include "shell/SoundController.h"
#include "works/MyWorksControler.h"
#include "works/MyWorksWrapperController.h"
#include "works/SavedWorks.h"

using engine::Input;
using engine::KeyCode;
using engine::Node;

namespace works {
namespace {

constexpr int kShownSide = 1024;      // the square of the image that is shown, from (0, 0)
constexpr float kEnableDelay = 0.3f;  // seconds before the gallery's elements come back
constexpr int kDeletedEntry = 60;     // "The drawing is deleted."
constexpr int kFailedEntry = 89;      // "Something went wrong."
constexpr const char* kDeletedText = "The drawing is deleted.";  // without a table holder
constexpr const char* kFailedText = "Something went wrong.";

MyWorksControler* Gallery() {
  MyWorksWrapperController* wrapper = MyWorksWrapperController::instance.Get();
  return wrapper ? wrapper->myWorksController.Get() : nullptr;
}

}  // namespace

std::optional<std::string> FullScreenController::WorkToShow() {
  const std::string& tag = MyWorksControler::imageIndexForFullScreen;
  const std::optional<int32_t> number = SavedWorks::TagNumber(tag);
  if (!number || *number < 0 || SavedWorks::WorkTag(*number) != tag) return std::nullopt;
  return tag;
}

bool FullScreenController::LoadWork(const std::string& path, engine::Texture2D& texture,
                                    std::string& error) {
  std::vector<uint8_t> bytes;
  if (!engine::DataFolder::ReadFile(path, engine::FileKind::Picture, bytes, error)) return false;
  return texture.LoadImage(bytes, path, error);
}

std::shared_future<FullScreenController::Decode> FullScreenController::StartDecode(
    const std::string& tag) {
  engine::Engine* e = engine::Engine::Current();
  const std::string path = SavedWorks::SavedWorkPath(tag);
  if (!e || !engine::DataFolder::FileExists(path)) return {};
  // The image is made here, on the main thread, where assets are made; the worker only reads one
  // fixed file into it.
  Decode job;
  job.tag = tag;
  engine::Texture2D* texture = e->CreateAsset<engine::Texture2D>(0, 0);
  job.texture = texture;
  return std::async(std::launch::async,
                    [job, texture, path]() mutable {
                      job.loaded = LoadWork(path, *texture, job.error);
                      return job;
                    })
      .share();
}

void FullScreenController::OnEnable() {
  if (Node* loader = TempLoader.Get()) loader->SetActive(true);
  const std::optional<std::string> tag = WorkToShow();
  // A missing folder or work leaves the loader on and no picture.
  if (!tag || !engine::DataFolder::DirectoryExists(SavedWorks::WorksFolder()) ||
      !engine::DataFolder::FileExists(SavedWorks::SavedWorkPath(*tag))) {
    engine::Log::Message("FullScreenController: no saved work " +
                         MyWorksControler::imageIndexForFullScreen + " to show");
    return;
  }
  if (prefetched.valid()) {
    decoding = std::move(prefetched);
    prefetched = {};
  } else {
    decoding = StartDecode(*tag);
  }
  if (decoding.valid()) StartTask(ShowPicture(), "ShowPicture");
}

engine::Task FullScreenController::ShowPicture() {
  for (int i = 0; i < kPictureFrame; ++i) co_await engine::NextFrame{};
  TakePicture();
}

void FullScreenController::TakePicture() {
  if (!decoding.valid()) return;
  // A copy: the shared result goes with the future, released just below.
  const Decode job = decoding.get();
  decoding = {};
  engine::Texture2D* texture = job.texture.Get();
  const std::optional<std::string> tag = WorkToShow();
  if (job.loaded && texture && tag && job.tag == *tag) {
    ShowWork(texture, job.tag);
    return;
  }
  // An image that does not decode (truncated, too large for the decoder's limits, not a PNG)
  // leaves the loader on, as a missing one does.
  if (!job.loaded) engine::Log::Error(job.error);
  if (texture) engine::Object::Destroy(texture);
}

void FullScreenController::ShowWork(engine::Texture2D* texture, const std::string& tag) {
  engine::Engine* e = engine::Engine::Current();
  if (!e || texture->Width() <= 0 || texture->Height() <= 0) {
    engine::Object::Destroy(texture);
    return;
  }
  texture->name = SavedWorks::SavedWorkName(tag);
  texture->filterMode = engine::FilterMode::Bilinear;
  ReleasePicture();
  shownTexture = texture;
  // The square from (0, 0), 1024 wide, or the whole of a smaller image's shorter side.
  const int side = std::min({kShownSide, texture->Width(), texture->Height()});
  auto* sprite = e->CreateAsset<engine::Sprite>(texture);
  sprite->rect = {0.0f, 0.0f, static_cast<float>(side), static_cast<float>(side)};
  sprite->pivot = {0.5f, 0.5f};
  sprite->name = texture->name;
  shownSprite = sprite;
  if (engine::ui::Image* holder = imageHolder.Get()) {
    holder->sprite = sprite;
    holder->GetNode()->SetActive(true);
  }
  if (Node* loader = TempLoader.Get()) loader->SetActive(false);
}

void FullScreenController::ReleasePicture() {
  if (engine::ui::Image* holder = imageHolder.Get()) holder->sprite = nullptr;
  if (engine::Sprite* sprite = shownSprite.Get()) engine::Object::Destroy(sprite);
  if (engine::Texture2D* texture = shownTexture.Get()) engine::Object::Destroy(texture);
  shownSprite = nullptr;
  shownTexture = nullptr;
}

void FullScreenController::OnDisable() {
  // A decode still under way: its worker is done with the image once the wait returns.
  if (decoding.valid()) {
    if (engine::Texture2D* unused = decoding.get().texture.Get()) engine::Object::Destroy(unused);
    decoding = {};
  }
  if (prefetched.valid()) {
    if (engine::Texture2D* unused = prefetched.get().texture.Get()) engine::Object::Destroy(unused);
    prefetched = {};
  }
  ReleasePicture();
}

void FullScreenController::Start() {
  // A run that began here has had no start scene to fill the gallery: its elements are made
  // now, once, as the start scene's loader would have had them made.
  if (platform::CommunicationController* bridge = platform::CommunicationController::instance.Get();
      bridge && !bridge->myWorksAllreadyCreated) {
    bridge->myWorksAllreadyCreated = true;
    shell::CustomEvents::createMyWorksOnStart.Raise();
  }
  auto wire = [](const engine::Ref<engine::ui::Button>& ref, std::function<void()> f) {
    if (engine::ui::Button* b = ref.Get()) b->AddListener(std::move(f));
  };
  // Each button acts only while the viewer is on top: under the gallery its presses are the
  // gallery's.
  wire(BackButton, [this] {
    if (!IsGalleryShown()) Back();
  });
  wire(ContinueEditingButton, [this] {
    if (!IsGalleryShown()) ContinueEditing();
  });
  // The work named at the time of the click.
  wire(SetAsWallpeperElements, [this] {
    if (!IsGalleryShown()) SetAsWallpaper(MyWorksControler::imageIndexForFullScreen);
  });
  wire(DeleteButton, [this] {
    if (!IsGalleryShown()) OpenDeleteDialog();
  });
  wire(DeleteButtonYes, [this] {
    if (!IsGalleryShown()) DeleteImage();
  });
  wire(DeleteButtonNo, [this] {
    if (!IsGalleryShown()) CloseDeleteDialog();
  });
}

void FullScreenController::Update() {
  // Once the gallery is shown over the viewer the back key is the gallery's alone: taken here
  // too, it would show the gallery again whenever the gallery's own back had run first.
  if (Input::GetKeyUp(KeyCode::Escape) && !IsGalleryShown()) Back();
}

bool FullScreenController::IsGalleryShown() {
  const MyWorksWrapperController* wrapper = MyWorksWrapperController::instance.Get();
  return wrapper && wrapper->IsMyWorksActive();
}

void FullScreenController::Back() {
  if (shell::SoundController* sound = shell::SoundController::instance.Get())
    sound->PlayButtonSound();
  MyWorksWrapperController* wrapper = MyWorksWrapperController::instance.Get();
  MyWorksControler* gallery = Gallery();
  if (!wrapper || !gallery) {
    engine::Log::Message("FullScreenController: no gallery to go back to");
    return;
  }
  gallery->AssignCamera();
  if (Node* node = wrapper->MyWorksWrapper.Get()) node->SetActive(true);
  if (engine::ui::ScrollView* scroller = gallery->scrollRect.Get()) scroller->SetEnabled(true);
  StartTask(EnableColiders(), "EnableColiders");
}

engine::Task FullScreenController::EnableColiders() {
  co_await engine::WaitForSeconds{kEnableDelay};
  if (MyWorksControler* gallery = Gallery()) gallery->EnableMyWorksElements(true);
  if (Node* loader = TempLoader.Get()) loader->SetActive(true);
}

void FullScreenController::ContinueEditing() {
  if (shell::SoundController* sound = shell::SoundController::instance.Get())
    sound->PlayButtonSound();
  screen::HudControls::continueEditing = true;
  if (engine::Engine* e = engine::Engine::Current())
    e->Scenes().LoadScene(shell::SceneNames::MainScene);
}

void FullScreenController::SetAsWallpaper(const std::string& imageIndex) {
  if (shell::SoundController* sound = shell::SoundController::instance.Get())
    sound->PlayButtonSound();
  // Only a work's own tag makes a path: another name could reach outside the works folder.
  const std::optional<int32_t> number = SavedWorks::TagNumber(imageIndex);
  if (!number || *number < 0 || SavedWorks::WorkTag(*number) != imageIndex) return;
  const std::string path = SavedWorks::SavedWorkPath(imageIndex);
  if (!engine::DataFolder::FileExists(path)) return;
  if (platform::CommunicationController* bridge = platform::CommunicationController::instance.Get())
    bridge->SetImageAsWallpaper(path);
}

void FullScreenController::OpenDeleteDialog() {
  if (shell::SoundController* sound = shell::SoundController::instance.Get())
    sound->PlayButtonSound();
  if (Node* dialog = DeleteDialog.Get()) dialog->SetActive(true);
}

void FullScreenController::CloseDeleteDialog() {
  if (shell::SoundController* sound = shell::SoundController::instance.Get())
    sound->PlayButtonSound();
  if (Node* dialog = DeleteDialog.Get()) dialog->SetActive(false);
}

void FullScreenController::ShowToast(int entry) {
  platform::CommunicationController* bridge = platform::CommunicationController::instance.Get();
  if (!bridge) return;
  localization::xmlParser* table = localization.Get();
  std::string text = table ? table->VratiMiTekst(entry) : std::string();
  if (text.empty()) text = entry == kDeletedEntry ? kDeletedText : kFailedText;
  bridge->ShowToast(text);
}

void FullScreenController::DeleteImage() {
  if (shell::SoundController* sound = shell::SoundController::instance.Get())
    sound->PlayButtonSound();
  const std::optional<std::string> tag = WorkToShow();
  if (!tag) {
    // Nothing of this name can be on disk; there is nothing to delete and nothing to show.
    if (Node* dialog = DeleteDialog.Get()) dialog->SetActive(false);
    Back();
    return;
  }
  std::string error;
  const std::string large = SavedWorks::SavedWorkPath(*tag);
  // The large image makes the work: when it cannot be removed the work is still there.
  if (!engine::DataFolder::RemoveFile(large, error)) {
    engine::Log::Error(error);
    if (Node* dialog = DeleteDialog.Get()) dialog->SetActive(false);
    ShowToast(kFailedEntry);
    return;
  }
  // A thumbnail left behind shows in no listing of works; it is said in the log only.
  if (!engine::DataFolder::RemoveFile(SavedWorks::ThumbPath(*tag), error))
    engine::Log::Error(error);
  // The picture shown came from the large image just removed.
  ReleasePicture();
  if (MyWorksWrapperController* wrapper = MyWorksWrapperController::instance.Get()) {
    if (Node* node = wrapper->MyWorksWrapper.Get()) node->SetActive(true);
    // Its element and its place in the selection list go together; a gallery without an
    // element for the work is left as it is.
    if (MyWorksControler* gallery = Gallery()) gallery->WorkDeleted(*tag);
  }
  if (Node* dialog = DeleteDialog.Get()) dialog->SetActive(false);
  ShowToast(kDeletedEntry);
  Back();
}

}  // namespace works
