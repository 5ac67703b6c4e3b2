// MyWorksControler: the gallery's elements, its selection list, the hold timer and taps, mass
// deletion and the thumbnail workers.
#include "works/MyWorksControler.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "localization/xmlParser.h"
#include "platform/CommunicationController.h"
#include "shell/LoadingScript.h"
#include "shell/SceneNames.h"
#include "shell/SoundController.h"
#include "works/MyWorksWrapperController.h"
#include "works/SavedWorks.h"

using engine::Input;
using engine::KeyCode;
using engine::Node;

namespace works {
namespace {

constexpr const char* kDeletedFallback = "The drawing is deleted.";  // without a table holder
constexpr const char* kNoWorksFallback = "No works yet. Draw something beautiful!";
// A thumbnail is 256 pixels a side; a picture much larger than that is not one, and decoding
// it for a cell would cost far more memory than the whole screen.
constexpr int kMaxThumbnailSide = 1024;
constexpr int kWorkerCount = 4;
// A press that moves further than this (pixels) from where it went down is not a tap.
constexpr float kTapSlop = 12.0f;
// Rows above and below the viewport that stay drawn, so a row scrolled into view this frame is
// already there.
constexpr int kCullMarginRows = 1;

// The element children, by position.
constexpr size_t kFrameChild = 0;
constexpr size_t kThumbChild = 1;
constexpr size_t kCheckBoxChild = 2;
constexpr size_t kTickChild = 3;

Node* Child(Node* element, size_t index) {
  return element && element->GetChildCount() > index ? element->GetChild(index) : nullptr;
}

void SetChildActive(Node* element, size_t index, bool active) {
  if (Node* c = Child(element, index)) c->SetActive(active);
}

// The work tag in an element's name ("MyWork07" -> "07"); empty when it is not an element's.
std::string TagOfElementName(const std::string& name) {
  const std::string prefix = MyWorksControler::kElementPrefix;
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return {};
  return name.substr(prefix.size());
}

// A work's own tag (SavedWorks::WorkTag of a number >= 0), or nothing: any other text never
// becomes part of a path.
std::optional<int32_t> WorkNumber(const std::string& tag) {
  const std::optional<int32_t> number = SavedWorks::TagNumber(tag);
  if (!number || *number < 0 || SavedWorks::WorkTag(*number) != tag) return std::nullopt;
  return number;
}

// The width and height in a PNG header, without decoding; false when bytes do not start with
// one.
bool PngSize(const std::vector<uint8_t>& bytes, uint32_t& width, uint32_t& height) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return false;
  auto be32 = [&](size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
           uint32_t{bytes[at + 2]} << 8 | uint32_t{bytes[at + 3]};
  };
  width = be32(16);
  height = be32(20);
  return true;
}

}  // namespace

// One thumbnail on its way: made on the main thread, filled by one worker, read by the main
// thread once done is set.
struct ThumbnailJob {
  std::string path;
  engine::Texture2D* texture = nullptr;  // owned by the gallery until done, never freed before
  bool loaded = false;
  std::string error;
  std::atomic<bool> done{false};
};

// The worker pool that reads and decodes thumbnails, first come first served: the gallery adds
// them in screen order, so the first screenful arrives first.
class ThumbnailLoader {
 public:
  ~ThumbnailLoader() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
  }

  void Add(std::shared_ptr<ThumbnailJob> job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(std::move(job));
    }
    if (workers_.empty())
      for (int i = 0; i < kWorkerCount; ++i) workers_.emplace_back([this] { Work(); });
    wake_.notify_one();
  }

  // The whole job of one thumbnail; touches nothing but the job.
  static void Load(ThumbnailJob& job) {
    std::vector<uint8_t> bytes;
    if (!engine::DataFolder::ReadFile(job.path, engine::FileKind::Picture, bytes, job.error))
      return;
    uint32_t width = 0, height = 0;
    if (!PngSize(bytes, width, height)) {
      job.error = "thumbnail " + job.path + ": not a PNG file";
      return;
    }
    if (width == 0 || height == 0 || width > kMaxThumbnailSide || height > kMaxThumbnailSide) {
      job.error = "thumbnail " + job.path + ": " + std::to_string(width) + "x" +
                  std::to_string(height) + " is not a thumbnail's size";
      return;
    }
    std::optional<engine::PngPicture> picture = engine::Png::Decode(bytes, job.path, job.error);
    if (!picture) return;
    job.texture->LoadPicture(std::move(*picture));
    job.loaded = true;
  }

 private:
  void Work() {
    for (;;) {
      std::shared_ptr<ThumbnailJob> job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        job = std::move(queue_.front());
        queue_.pop_front();
      }
      Load(*job);
      job->done.store(true, std::memory_order_release);
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<ThumbnailJob>> queue_;
  std::vector<std::thread> workers_;
  bool stopping_ = false;
};

// The picture of one element: its texture and sprite, owned here rather than by the engine, so
// that no worker ever writes into a texture the engine has freed.
struct MyWorksControler::Thumb {
  engine::Ref<Node> element;
  std::string tag;
  std::shared_ptr<ThumbnailJob> job;  // until its result has been taken
  std::unique_ptr<engine::Texture2D> texture;
  std::unique_ptr<engine::Sprite> sprite;
};

MyWorksControler::MyWorksControler() = default;

// A copy (a clone of the gallery's node) starts with no elements, pictures or workers of its own.
MyWorksControler::MyWorksControler(const MyWorksControler& other)
    : engine::Component(other),
      BackButton(other.BackButton),
      DeleteButton(other.DeleteButton),
      myWorkElement(other.myWorkElement),
      myWorkElementHolder(other.myWorkElementHolder),
      MyWorksCanvas(other.MyWorksCanvas),
      scrollRect(other.scrollRect),
      scroll(other.scroll),
      localization(other.localization),
      selectedFrame(other.selectedFrame),
      unselectedFrame(other.unselectedFrame),
      NoWorksYet(other.NoWorksYet),
      holdTimme(other.holdTimme),
      test(other.test) {}

MyWorksControler::~MyWorksControler() {
  // The workers stop first (joined), then the pictures they wrote into go.
  loader_.reset();
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void MyWorksControler::OnEnable() {
  std::string error;
  if (!engine::DataFolder::DirectoryExists(SavedWorks::WorksFolder())) {
    if (!engine::DataFolder::CreateDirectory(SavedWorks::ThumbsFolder(), error))
      engine::Log::Error("MyWorksControler: " + error);
  }
  if (engine::ui::ScrollView* sv = scroll.Get()) sv->ScrollToStart();
  localization = nullptr;
  if (engine::Engine* e = engine::Engine::Current())
    if (Node* holder = e->Find("Localization"))
      localization = holder->GetComponent<localization::xmlParser>();
  StopTask("ShowNoWorksText");
  StartTask(ShowNoWorksTextWhenReady(), "ShowNoWorksText");
  cullFirst_ = cullLast_ = -2;  // the screen may have changed while hidden
}

void MyWorksControler::OnDisable() {
  // A press that began in the gallery does not go on counting while it is hidden.
  actualTime = 0.0f;
  pressTracked_ = false;
}

void MyWorksControler::Start() {
  if (engine::ui::Button* b = BackButton.Get()) b->AddListener([this] { Back(); });
  if (engine::ui::Button* b = DeleteButton.Get()) b->AddListener([this] { Delete(); });
}

void MyWorksControler::OnApplicationPause(bool paused) {
  if (paused) return;
  LeaveMassSelect();
  DeselectAllImages();
  if (Node* d = DeleteButtonNode()) d->SetActive(false);
}

void MyWorksControler::OnDestroy() { loader_.reset(); }

engine::Task MyWorksControler::ShowNoWorksTextWhenReady() {
  while (!localization) co_await engine::NextFrame{};
  localization::xmlParser* table = localization.Get();
  Node* text = NoWorksYet.Get();
  auto* label = text ? text->GetComponent<engine::ui::Label>() : nullptr;
  if (!table || !label) co_return;
  std::string line = table->VratiMiTekst(kNoWorksText);
  if (line.empty()) line = kNoWorksFallback;
  label->text = line;
  label->font = table->StandardFont;
}

// ---------------------------------------------------------------------------------------------
// Building

int MyWorksControler::GetNumberOfFiles() {
  const std::string folder = SavedWorks::ThumbsFolder();
  if (!engine::DataFolder::DirectoryExists(folder)) {
    engine::Log::Error("MyWorksControler: cannot count the works: " + folder +
                       " is not a readable folder");
    return -1;
  }
  shell::LoadingScript::showMyWorksScreen = true;
  return static_cast<int>(SavedWorks::ListThumbnails().size());
}

std::vector<std::string> MyWorksControler::ListWorkTags() {
  const std::string thumbsFolder = SavedWorks::ThumbsFolder();
  const std::string worksFolder = SavedWorks::WorksFolder();
  const std::vector<WorkFile> thumbs = SavedWorks::ListThumbnails();
  const std::vector<WorkFile> works = SavedWorks::ListSavedWorks();
  // Every other name in the two folders is skipped, each with one line, and never stops the
  // listing: a stray "notes.txt", "SavedWork.png" or "thumbABC.png" is not a work.
  auto reportStrays = [](const std::string& folder, const std::vector<WorkFile>& listed) {
    std::set<std::string> names;
    for (const WorkFile& f : listed) names.insert(f.name);
    for (const std::string& name : engine::DataFolder::ListFiles(folder))
      if (!names.count(name))
        engine::Log::Message("MyWorksControler: skipped " + engine::DataFolder::Join(folder, name) +
                             ": not a saved work's name");
  };
  reportStrays(thumbsFolder, thumbs);
  reportStrays(worksFolder, works);
  std::set<std::string> large;
  for (const WorkFile& f : works) large.insert(f.tag);
  std::vector<std::string> tags;
  for (const WorkFile& f : thumbs) {
    if (!large.count(f.tag)) {
      engine::Log::Message("MyWorksControler: skipped " + f.path + ": its work " +
                           SavedWorks::SavedWorkName(f.tag) + ".png is missing");
      continue;
    }
    tags.push_back(f.tag);
  }
  return tags;
}

void MyWorksControler::CreateOnStart() {
  // The elements are made once per run: a second build would show every work twice.
  if (built_) return;
  built_ = true;
  numberOfImages = GetNumberOfFiles();
  const std::vector<std::string> tags =
      numberOfImages > 0 ? ListWorkTags() : std::vector<std::string>{};
  if (tags.empty()) {
    SetNoWorksVisible(true);
    numberOfImages = 0;
    return;
  }
  SetNoWorksVisible(false);
  for (const std::string& tag : tags)
    if (!FindElement(tag)) AddElement(tag);
  numberOfImages = static_cast<int32_t>(listOfSelectedImages.size());
}

void MyWorksControler::CreateElements(const std::string& index) {
  const std::optional<int32_t> number = WorkNumber(index);
  if (!number) return;
  // Before the build the work is left to it, which lists every work in its place.
  if (!built_) return;
  if (!engine::DataFolder::DirectoryExists(SavedWorks::WorksFolder())) return;
  if (!engine::DataFolder::FileExists(SavedWorks::ThumbPath(index))) return;
  if (!engine::DataFolder::FileExists(SavedWorks::SavedWorkPath(index))) return;
  if (FindElement(index)) return;
  AddElement(index);
  numberOfImages = static_cast<int32_t>(listOfSelectedImages.size());
}

void MyWorksControler::AddElement(const std::string& tag) {
  Node* templ = myWorkElement.Get();
  Node* holder = myWorkElementHolder.Get();
  engine::Engine* engine = engine::Engine::Current();
  if (!templ || !holder || !engine) return;
  SetNoWorksVisible(false);
  Node* element = Node::Instantiate(*templ, holder);
  element->SetName(kElementPrefix + tag);
  element->SetAsLastSibling();
  element->SetLocalScale({1, 1, 1});
  element->SetLocalPosition({0, 0, 0});
  element->SetActive(true);
  SetChildActive(element, kCheckBoxChild, massSelect);
  SetChildActive(element, kTickChild, false);
  if (Node* frame = Child(element, kFrameChild))
    if (auto* image = frame->GetComponent<engine::ui::Image>()) image->sprite = unselectedFrame;
  Node* thumbView = Child(element, kThumbChild);
  if (thumbView) thumbView->SetLocalScale({1, 1, 1});

  // The picture comes from a worker; the cell shows its frame until then.
  auto thumb = std::make_unique<Thumb>();
  thumb->element = element;
  thumb->tag = tag;
  thumb->texture = std::make_unique<engine::Texture2D>(0, 0);
  thumb->texture->name = SavedWorks::ThumbName(tag);
  thumb->texture->filterMode = engine::FilterMode::Bilinear;
  thumb->job = std::make_shared<ThumbnailJob>();
  thumb->job->path = SavedWorks::ThumbPath(tag);
  thumb->job->texture = thumb->texture.get();
  if (!loader_) loader_ = std::make_shared<ThumbnailLoader>();
  loader_->Add(thumb->job);
  thumbs_.push_back(std::move(thumb));

  const std::optional<int32_t> number = WorkNumber(tag);
  listOfSelectedImages.push_back(Tuple<int32_t, bool>::New(number.value_or(0), false));
  cullFirst_ = cullLast_ = -2;
}

void MyWorksControler::ApplyDecodedThumbnails() {
  for (const std::unique_ptr<Thumb>& thumb : thumbs_) {
    if (!thumb->job || !thumb->job->done.load(std::memory_order_acquire)) continue;
    std::shared_ptr<ThumbnailJob> job = std::move(thumb->job);
    if (!job->loaded) {
      // The work stays in the list, its cell without a picture: it can still be opened and
      // deleted.
      engine::Log::Message("MyWorksControler: skipped the picture of " + thumb->tag + ": " +
                           job->error);
      continue;
    }
    thumb->sprite = std::make_unique<engine::Sprite>(thumb->texture.get());
    ++shownThumbnails_;
    Node* view = Child(thumb->element.Get(), kThumbChild);
    if (auto* image = view ? view->GetComponent<engine::ui::Image>() : nullptr) {
      image->sprite = thumb->sprite.get();
      image->color = {1, 1, 1, 1};
    }
  }
  // Pictures of elements that are gone, once no worker writes into them any more.
  std::erase_if(orphans_, [](const std::unique_ptr<Thumb>& t) {
    return !t->job || t->job->done.load(std::memory_order_acquire);
  });
}

int MyWorksControler::ThumbnailsShown() const { return shownThumbnails_; }

int MyWorksControler::ThumbnailsPending() const {
  int n = 0;
  for (const std::unique_ptr<Thumb>& t : thumbs_)
    if (t->job) ++n;
  return n;
}

int MyWorksControler::ThumbnailsDecoded() const {
  int n = 0;
  for (const std::unique_ptr<Thumb>& t : thumbs_)
    if (!t->job || t->job->done.load(std::memory_order_acquire)) ++n;
  return n;
}

void MyWorksControler::ReleaseThumb(Node* element) {
  auto it = std::find_if(thumbs_.begin(), thumbs_.end(), [&](const std::unique_ptr<Thumb>& t) {
    return t->element.Get() == element;
  });
  if (it == thumbs_.end()) return;
  if (Node* view = Child(element, kThumbChild))
    if (auto* image = view->GetComponent<engine::ui::Image>()) image->sprite = nullptr;
  // Freed at the next frame at the earliest, and only once its worker is done with it.
  orphans_.push_back(std::move(*it));
  thumbs_.erase(it);
}

// ---------------------------------------------------------------------------------------------
// The list and the elements

std::vector<Node*> MyWorksControler::Elements() const {
  std::vector<Node*> out;
  Node* holder = myWorkElementHolder.Get();
  if (!holder) return out;
  out.reserve(holder->GetChildCount());
  for (size_t i = 0; i < holder->GetChildCount(); ++i) {
    Node* child = holder->GetChild(i);
    // An element on its way out (destroyed this frame) is no longer a work's.
    if (!child->IsQueuedForDestroy()) out.push_back(child);
  }
  return out;
}

Node* MyWorksControler::FindElement(const std::string& tag) const {
  const std::string name = kElementPrefix + tag;
  for (Node* e : Elements())
    if (e->GetName() == name) return e;
  return nullptr;
}

void MyWorksControler::RefreshList() {
  listOfSelectedImages.clear();
  numberOfImages = GetNumberOfFiles();
  // Built from the elements themselves, so position k is the k-th element on screen whatever
  // the folders hold.
  for (Node* e : Elements()) {
    const std::optional<int32_t> number = WorkNumber(TagOfElementName(e->GetName()));
    listOfSelectedImages.push_back(Tuple<int32_t, bool>::New(number.value_or(-1), false));
    SetChildActive(e, kCheckBoxChild, false);
  }
  SetNoWorksVisible(listOfSelectedImages.empty());
  if (numberOfImages >= 0) numberOfImages = static_cast<int32_t>(listOfSelectedImages.size());
  LeaveMassSelect();
  if (Node* d = DeleteButtonNode()) d->SetActive(false);
}

void MyWorksControler::SyncList() {
  // An element removed by someone else (the viewer destroys the one of the work it deleted)
  // would leave its pair behind and shift every later position: the list follows the elements,
  // keeping the ticks of the works still there.
  const std::vector<Node*> elements = Elements();
  bool inStep = elements.size() == listOfSelectedImages.size();
  for (size_t k = 0; inStep && k < elements.size(); ++k)
    inStep = elements[k]->GetName() ==
             kElementPrefix + SavedWorks::WorkTag(listOfSelectedImages[k].First);
  if (inStep) return;
  std::vector<Tuple<int32_t, bool>> synced;
  synced.reserve(elements.size());
  for (Node* e : elements) {
    const std::optional<int32_t> number = WorkNumber(TagOfElementName(e->GetName()));
    const int32_t n = number.value_or(-1);
    bool ticked = false;
    for (const Tuple<int32_t, bool>& pair : listOfSelectedImages)
      if (pair.First == n) ticked = pair.Second;
    synced.push_back(Tuple<int32_t, bool>::New(n, ticked));
  }
  listOfSelectedImages = std::move(synced);
  // Pictures of elements destroyed elsewhere are let go as well.
  for (size_t i = thumbs_.size(); i-- > 0;) {
    Node* owner = thumbs_[i]->element.Get();
    if (!owner || owner->IsQueuedForDestroy()) {
      orphans_.push_back(std::move(thumbs_[i]));
      thumbs_.erase(thumbs_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  numberOfImages = static_cast<int32_t>(listOfSelectedImages.size());
  cullFirst_ = cullLast_ = -2;
  SetNoWorksVisible(listOfSelectedImages.empty());
}

void MyWorksControler::SetElementTicked(Node* element, bool ticked) {
  if (Node* frame = Child(element, kFrameChild))
    if (auto* image = frame->GetComponent<engine::ui::Image>())
      image->sprite = ticked ? selectedFrame : unselectedFrame;
  if (ticked) SetChildActive(element, kCheckBoxChild, true);
  SetChildActive(element, kTickChild, ticked);
}

void MyWorksControler::SelectImage(const std::string& imageIndex) {
  SyncList();
  const std::vector<Node*> elements = Elements();
  const size_t n = std::min(elements.size(), listOfSelectedImages.size());
  if (n == 0) return;
  if (!engine::DataFolder::FileExists(SavedWorks::SavedWorkPath(imageIndex))) return;
  for (size_t k = 0; k < n; ++k) {
    Tuple<int32_t, bool>& pair = listOfSelectedImages[k];
    if (SavedWorks::WorkTag(pair.First) != imageIndex || pair.Second) continue;
    SetElementTicked(elements[k], true);
    pair.Second = true;
  }
}

void MyWorksControler::UnselectImage(const std::string& imageIndex) {
  SyncList();
  const std::vector<Node*> elements = Elements();
  const size_t n = std::min(elements.size(), listOfSelectedImages.size());
  for (size_t k = 0; k < n; ++k) {
    Tuple<int32_t, bool>& pair = listOfSelectedImages[k];
    if (SavedWorks::WorkTag(pair.First) != imageIndex || !pair.Second) continue;
    SetElementTicked(elements[k], false);
    pair.Second = false;
  }
}

void MyWorksControler::DeselectAllImages() {
  if (!engine::DataFolder::DirectoryExists(SavedWorks::WorksFolder())) return;
  RefreshList();
  for (Node* e : Elements()) {
    SetElementTicked(e, false);
    SetChildActive(e, kCheckBoxChild, false);
  }
}

void MyWorksControler::ShowCheckBoxes() {
  for (Node* e : Elements()) SetChildActive(e, kCheckBoxChild, true);
}

void MyWorksControler::EnterMassSelect() {
  if (Node* d = DeleteButtonNode()) d->SetActive(true);
  if (!massSelect) ShowCheckBoxes();
  massSelect = true;
}

void MyWorksControler::LeaveMassSelect() { massSelect = false; }

void MyWorksControler::EnableMyWorksElements(bool activateColiders) {
  for (Node* e : Elements()) e->SetActive(activateColiders);
  cullFirst_ = cullLast_ = -2;
}

void MyWorksControler::WorkDeleted(const std::string& tag) {
  SyncList();
  if (Node* element = FindElement(tag)) RemoveElementAt(element);
}

void MyWorksControler::RemoveElementAt(Node* element) {
  const std::vector<Node*> elements = Elements();
  const auto it = std::find(elements.begin(), elements.end(), element);
  if (it == elements.end()) return;
  const size_t k = static_cast<size_t>(it - elements.begin());
  if (k < listOfSelectedImages.size())
    listOfSelectedImages.erase(listOfSelectedImages.begin() + static_cast<std::ptrdiff_t>(k));
  ReleaseThumb(element);
  engine::Object::Destroy(element);
  numberOfImages = static_cast<int32_t>(listOfSelectedImages.size());
  cullFirst_ = cullLast_ = -2;
  if (listOfSelectedImages.empty()) SetNoWorksVisible(true);
}

// ---------------------------------------------------------------------------------------------
// Taps and buttons

void MyWorksControler::ClickOn(const std::string& boxName) {
  if (boxName.empty() || boxName.find(kElementPrefix) == std::string::npos) return;
  const std::string tag = TagOfElementName(boxName);
  if (!WorkNumber(tag)) return;
  if (shell::SoundController* sound = shell::SoundController::instance.Get())
    sound->PlayButtonSound();
  if (!engine::DataFolder::FileExists(SavedWorks::SavedWorkPath(tag))) {
    // Deleted behind the gallery's back: the element goes, nothing opens.
    engine::Log::Message("MyWorksControler: " + SavedWorks::SavedWorkName(tag) +
                         ".png is gone; its element is removed");
    if (Node* element = FindElement(tag)) RemoveElementAt(element);
    return;
  }
  imageIndexForFullScreen = tag;
  if (!massSelect) {
    // The viewer switches the list back on when it shows the gallery again.
    if (engine::ui::ScrollView* sv = scroll.Get()) sv->SetEnabled(false);
    EnableMyWorksElements(false);
    GetNode()->SetActive(false);
    if (engine::Engine* e = engine::Engine::Current())
      e->Scenes().LoadScene(shell::SceneNames::FullScreenScene);
    return;
  }
  // In mass-select mode the list keeps scrolling, so that more works can be ticked.
  for (const Tuple<int32_t, bool>& pair : listOfSelectedImages) {
    if (SavedWorks::WorkTag(pair.First) != tag) continue;
    if (pair.Second)
      UnselectImage(tag);
    else
      SelectImage(tag);
    return;
  }
}

void MyWorksControler::Delete() {
  if (shell::SoundController* sound = shell::SoundController::instance.Get())
    sound->PlayButtonSound();
  SyncList();
  const bool anyTicked =
      massSelect && std::any_of(listOfSelectedImages.begin(), listOfSelectedImages.end(),
                                [](const Tuple<int32_t, bool>& p) { return p.Second; });
  DeleteSelectedImages();
  if (anyTicked) ShowToast(kDeletedText);
}

void MyWorksControler::DeleteSelectedImages() {
  SyncList();
  if (massSelect) {
    // From the last position down, so that the positions still to come do not move.
    for (int k = static_cast<int>(listOfSelectedImages.size()) - 1; k >= 0; --k)
      if (listOfSelectedImages[static_cast<size_t>(k)].Second)
        DeleteImage(listOfSelectedImages[static_cast<size_t>(k)].First, k);
    RefreshList();
    LeaveMassSelect();
  }
  if (Node* d = DeleteButtonNode()) d->SetActive(false);
}

void MyWorksControler::DeleteImage(int imageIndex, int deleteImageIndex) {
  if (imageIndex < 0 || deleteImageIndex < 0) return;
  const std::string tag = SavedWorks::WorkTag(imageIndex);
  const std::vector<Node*> elements = Elements();
  const size_t k = static_cast<size_t>(deleteImageIndex);
  if (k >= elements.size() || k >= listOfSelectedImages.size()) return;
  // The pair and the element at k must be this work's; a list out of step deletes nothing.
  if (listOfSelectedImages[k].First != imageIndex || elements[k]->GetName() != kElementPrefix + tag)
    return;
  std::string error;
  // The large image makes the work: when it cannot be removed the work stays, ticked off.
  if (!engine::DataFolder::RemoveFile(SavedWorks::SavedWorkPath(tag), error)) {
    engine::Log::Error("MyWorksControler: " + error);
    listOfSelectedImages[k].Second = false;
    SetElementTicked(elements[k], false);
    return;
  }
  if (!engine::DataFolder::RemoveFile(SavedWorks::ThumbPath(tag), error))
    engine::Log::Error("MyWorksControler: " + error);
  RemoveElementAt(elements[k]);
}

void MyWorksControler::Back() {
  if (shell::SoundController* sound = shell::SoundController::instance.Get())
    sound->PlayButtonSound();
  const bool wasMassSelect = massSelect;
  DeselectAllImages();
  if (Node* d = DeleteButtonNode()) d->SetActive(false);
  for (Node* e : Elements()) SetChildActive(e, kCheckBoxChild, false);
  RefreshList();
  if (wasMassSelect) return;
  engine::Engine* e = engine::Engine::Current();
  const std::string scene = e ? e->Scenes().ActiveSceneName() : std::string();
  // Over the viewer, and in "4. MyWorks" where the gallery is the whole scene, Back leads to the
  // start scene (there is nothing under the gallery to go back to).
  if (scene == shell::SceneNames::FullScreenScene || scene == shell::SceneNames::MyWorks) {
    GetNode()->SetActive(false);
    if (platform::CommunicationController* bridge =
            platform::CommunicationController::instance.Get())
      bridge->showLoader = false;
    e->Scenes().LoadScene(shell::SceneNames::StartScene);
    return;
  }
  // Over the start scene, and over any other scene it was opened over, Back closes it.
  GetNode()->SetActive(false);
}

void MyWorksControler::ShowToast(int entry) {
  platform::CommunicationController* bridge = platform::CommunicationController::instance.Get();
  if (!bridge) return;
  localization::xmlParser* table = localization.Get();
  std::string text = table ? table->VratiMiTekst(entry) : std::string();
  if (text.empty()) text = kDeletedFallback;
  bridge->ShowToast(text);
}

void MyWorksControler::AssignCamera() {
  if (engine::ui::Canvas* canvas = MyWorksCanvas.Get())
    canvas->worldCamera = engine::Camera::Main();
}

void MyWorksControler::ScrollingStarted() { canOpenImage = false; }
void MyWorksControler::ScrollingEnded() { canOpenImage = true; }

void MyWorksControler::SetNoWorksVisible(bool visible) {
  if (Node* n = NoWorksYet.Get()) n->SetActive(visible);
}

Node* MyWorksControler::DeleteButtonNode() const {
  engine::ui::Button* b = DeleteButton.Get();
  return b ? b->GetNode() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Picking and drawing only what shows

std::string MyWorksControler::RaycastFunct2DCamera(engine::Vector3 point) const {
  // The elements are UI nodes of the gallery's canvas: the element under a point is found from
  // the grid's arithmetic, within the list's viewport, in constant time however many there are.
  const engine::ui::ScrollView* sv = scroll.Get();
  Node* holder = myWorkElementHolder.Get();
  if (!sv || !holder || !GetNode()->IsActiveInHierarchy()) return {};
  const auto* view = sv->GetNode()->GetComponent<engine::ui::RectTransform>();
  const auto* content = holder->GetComponent<engine::ui::RectTransform>();
  const auto* grid = holder->GetComponent<engine::ui::GridLayout>();
  const engine::ui::Canvas* canvas = MyWorksCanvas.Get();
  if (!view || !content || !grid || !canvas) return {};
  const engine::Rect viewport = view->ScreenRect();
  if (!viewport.Contains({point.x, point.y})) return {};
  const engine::Rect area = content->ScreenRect();
  const float s = canvas->ScaleFactor();
  const float cellW = (grid->cellSize.x + grid->spacing.x) * s;
  const float cellH = (grid->cellSize.y + grid->spacing.y) * s;
  if (cellW <= 0 || cellH <= 0) return {};
  const float fx = point.x - (area.x + grid->paddingLeft * s);
  const float fy = (area.y + area.height - grid->paddingTop * s) - point.y;
  if (fx < 0 || fy < 0) return {};
  const int col = static_cast<int>(fx / cellW);
  const int row = static_cast<int>(fy / cellH);
  // In the spacing between cells nothing is hit.
  if (fx - col * cellW > grid->cellSize.x * s || fy - row * cellH > grid->cellSize.y * s) return {};
  const int columns = std::max(1, grid->constraintCount);
  if (col >= columns) return {};
  const int index = row * columns + col;
  // The index-th element that the grid lays out (active ones only).
  int cell = 0;
  for (size_t i = 0; i < holder->GetChildCount(); ++i) {
    Node* child = holder->GetChild(i);
    if (!child->IsActiveSelf()) continue;
    if (cell++ == index) return child->IsQueuedForDestroy() ? std::string() : child->GetName();
  }
  return {};
}

void MyWorksControler::CullElements() {
  // Only the rows in and next to the viewport draw; the others keep their nodes and state but
  // their pictures are switched off, so a frame's cost does not grow with the number of works.
  const engine::ui::ScrollView* sv = scroll.Get();
  Node* holder = myWorkElementHolder.Get();
  const engine::ui::Canvas* canvas = MyWorksCanvas.Get();
  if (!sv || !holder || !canvas) return;
  const auto* view = sv->GetNode()->GetComponent<engine::ui::RectTransform>();
  const auto* content = holder->GetComponent<engine::ui::RectTransform>();
  const auto* grid = holder->GetComponent<engine::ui::GridLayout>();
  if (!view || !content || !grid) return;
  const float s = canvas->ScaleFactor();
  const float rowH = (grid->cellSize.y + grid->spacing.y) * s;
  if (rowH <= 0) return;
  const engine::Rect viewport = view->ScreenRect();
  const engine::Rect area = content->ScreenRect();
  const float top = area.y + area.height - grid->paddingTop * s;
  const int columns = std::max(1, grid->constraintCount);
  const int firstRow =
      static_cast<int>(std::floor((top - (viewport.y + viewport.height)) / rowH)) - kCullMarginRows;
  const int lastRow = static_cast<int>(std::floor((top - viewport.y) / rowH)) + kCullMarginRows;
  const int first = std::max(0, firstRow) * columns;
  const int last = (lastRow + 1) * columns - 1;
  if (first == cullFirst_ && last == cullLast_) return;
  cullFirst_ = first;
  cullLast_ = last;
  int cell = 0;
  for (size_t i = 0; i < holder->GetChildCount(); ++i) {
    Node* child = holder->GetChild(i);
    if (!child->IsActiveSelf()) continue;
    const bool visible = cell >= first && cell <= last;
    ++cell;
    for (size_t c = 0; c < child->GetChildCount(); ++c)
      for (engine::ui::Graphic* g : child->GetChild(c)->GetComponents<engine::ui::Graphic>())
        if (g->IsEnabled() != visible) g->SetEnabled(visible);
  }
}

// ---------------------------------------------------------------------------------------------
// Every frame

void MyWorksControler::Update() {
  SyncList();
  ApplyDecodedThumbnails();
  CullElements();

  const engine::PrimaryPointer& pointer = Input::Pointer();
  const engine::ui::ScrollView* sv = scroll.Get();
  const bool dragging = sv && sv->IsDragging();
  if (dragging && !listDragged_) ScrollingStarted();
  if (!dragging && listDragged_) ScrollingEnded();
  listDragged_ = dragging;

  if (pointer.pressed) {
    pressTracked_ = true;
    pressMoved_ = false;
    actualTime = 0.0f;
  }
  if (pressTracked_ && (pointer.held || pointer.released)) {
    const engine::Vector3 at = pointer.released ? pointer.releasePosition : pointer.position;
    const float dx = at.x - pointer.pressPosition.x, dy = at.y - pointer.pressPosition.y;
    // A press that scrolled the list is a drag: it neither taps nor counts as a hold.
    if (dragging || dx * dx + dy * dy > kTapSlop * kTapSlop) pressMoved_ = true;
  }

  if (test) {
    if (pointer.pressed || pointer.held) EnterMassSelect();
  } else if (pressTracked_ && (pointer.held || pointer.released)) {
    // A held mouse button counts like a held finger.
    if (!pressMoved_) {
      actualTime += engine::Time::deltaTime;
      if (actualTime >= holdTimme) EnterMassSelect();
    } else {
      actualTime = 0.0f;
    }
  }

  if (pointer.released || pointer.cancelled) {
    const bool tap = pressTracked_ && pointer.released && !pressMoved_ && canOpenImage;
    pressTracked_ = false;
    actualTime = 0.0f;
    if (tap) {
      const std::string name = RaycastFunct2DCamera(pointer.releasePosition);
      if (!name.empty()) ClickOn(name);
    }
  }

  if (Input::GetKeyUp(KeyCode::Escape) && GetNode()->IsActiveInHierarchy()) Back();
}

}  // namespace works
