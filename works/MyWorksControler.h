// MyWorksControler: the My Works gallery, a scrolling grid of the saved works' thumbnails. It is
// built once per run on a node that survives scene loads and is shown over the start scene and
// the full-screen viewer. A tap opens a work in the viewer ("4. FullScreenScene"); a touch or
// the mouse button held for holdTimme seconds enters mass-select mode, where taps tick works on
// and off and the Delete button removes the ticked works' files. Thumbnails are read through the
// app's file reader and decoded on worker threads in screen order; each appears as it arrives.
// Files whose names do not follow the saved-works layout and thumbnails that do not decode are
// skipped with one log line. It writes no file; it deletes the two files of each ticked work.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tasks/Task.h"
#include "works/Tuple.h"

namespace engine {
class Node;
class Sprite;
class Texture2D;
namespace ui {
class Button;
class Canvas;
class ScrollView;
}  // namespace ui
}  // namespace engine
namespace localization {
class xmlParser;
}

namespace works {

class ThumbnailLoader;

class MyWorksControler : public engine::Component {
 public:
  ENGINE_COMPONENT(MyWorksControler)

  engine::Ref<engine::ui::Button> BackButton;    // scene
  engine::Ref<engine::ui::Button> DeleteButton;  // scene: visible only in mass-select mode
  // scene: one gallery element, an inactive template with four children used by position:
  // 0 frame picture, 1 thumbnail view, 2 check box, 3 tick mark.
  engine::Ref<engine::Node> myWorkElement;
  engine::Ref<engine::Node> myWorkElementHolder;      // scene: parent of all elements, screen order
  engine::Ref<engine::ui::Canvas> MyWorksCanvas;      // scene: the gallery's canvas
  engine::Ref<engine::ui::ScrollView> scrollRect;     // scene: the list scroller (the viewer's)
  engine::Ref<engine::ui::ScrollView> scroll;         // scene: the list scroller (a tap's)
  engine::Ref<localization::xmlParser> localization;  // found again on every enable
  engine::Ref<engine::Sprite> selectedFrame;          // scene: frame of a ticked element
  engine::Ref<engine::Sprite> unselectedFrame;        // scene: frame of an unticked element
  engine::Ref<engine::Node> NoWorksYet;  // scene: the no-works text (entry 55), a label

  // Position k stands for the k-th element under myWorkElementHolder: (work number, ticked).
  std::vector<Tuple<int32_t, bool>> listOfSelectedImages;
  int32_t numberOfImages = 0;  // result of the last count
  float holdTimme = 3.0f;      // seconds a press is held to enter mass-select mode
  float actualTime = 0.0f;     // how long the current press has been held
  bool test = false;           // scene: holding the mouse button enters mass-select mode at once
  bool massSelect = false;
  // A tap may act on a work: true from the start, false only while the list is dragged.
  bool canOpenImage = true;

  // The tag (SavedWorks::WorkTag) of the work to show in the viewer; also read by the drawing
  // screen when it continues a work.
  static inline std::string imageIndexForFullScreen;

  static constexpr int kNoWorksText = 55;  // language-table entry of the no-works text
  static constexpr int kDeletedText = 60;  // language-table entry of the deletion toast
  static constexpr const char* kElementPrefix = "MyWork";

  MyWorksControler();
  MyWorksControler(const MyWorksControler& other);
  ~MyWorksControler() override;

  void OnEnable() override;  // folders, scroller to the top, the no-works text
  void OnDisable() override;
  void Start() override;                          // wires Back and Delete
  void Update() override;                         // the hold timer, taps, the back key
  void OnApplicationPause(bool paused) override;  // on resume: out of mass-select, all unticked
  void OnDestroy() override;                      // stops the thumbnail workers

  // Builds one element per thumbnail, in work-number order. Asked for more than once, it builds
  // nothing more: the elements are made once per run.
  void CreateOnStart();
  // Adds the element of the work with tag index, last; nothing when it is not a work's tag, its
  // files are not both there, it already has an element, or the elements are not built yet
  // (the build will list it in its place).
  void CreateElements(const std::string& index);
  // The number of thumbnails, or -1 when the thumbnail folder cannot be read.
  int GetNumberOfFiles();
  // Rebuilds the selection list from the elements (all unticked) and leaves mass-select mode.
  void RefreshList();
  // A tap on the node named boxName: opens the work, or in mass-select mode ticks or unticks it.
  void ClickOn(const std::string& boxName);
  void SelectImage(const std::string& imageIndex);
  void UnselectImage(const std::string& imageIndex);
  void DeselectAllImages();  // unticks everything and hides the check boxes
  void ShowCheckBoxes();
  void Delete();  // the Delete button
  void DeleteSelectedImages();
  // Removes the files and the element of the work numbered imageIndex at list position
  // deleteImageIndex.
  void DeleteImage(int imageIndex, int deleteImageIndex);
  void Back();  // the back button and the back key
  // The gallery canvas's camera becomes the current scene's main camera.
  void AssignCamera();
  void EnableMyWorksElements(bool activateColiders);  // shows or hides every element
  void ScrollingStarted();  // the list's drag began: taps do nothing until it ends
  void ScrollingEnded();
  // The pick name at a screen point: main camera, depth + 4.71, 30 units; "" on a miss.
  std::string RaycastFunct2DCamera(engine::Vector3 point) const;

  // The viewer deleted the work with this tag: its element and its pair go, so that list and
  // elements stay in step. Nothing when the gallery has no element for it. (An element destroyed
  // directly is noticed too, at the gallery's next frame or selection.)
  void WorkDeleted(const std::string& tag);
  // The element of the work with this tag, or null.
  engine::Node* FindElement(const std::string& tag) const;
  // Thumbnails decoded and shown so far, and those still on their way (for tests and benches).
  int ThumbnailsShown() const;
  int ThumbnailsPending() const;  // not yet shown: on their way or decoded and not yet taken
  int ThumbnailsDecoded() const;  // the workers are done with them (taken or not)

 private:
  struct Thumb;                                  // the picture of one element, on its way or shown
  bool built_ = false;                           // CreateOnStart has run this run
  std::vector<std::unique_ptr<Thumb>> thumbs_;   // one per element, in no particular order
  std::vector<std::unique_ptr<Thumb>> orphans_;  // of removed elements, until their worker is done
  int shownThumbnails_ = 0;
  int cullFirst_ = -2, cullLast_ = -2;       // the cells drawn at the last cull
  bool listDragged_ = false;                 // the list was being dragged at the last frame
  bool pressTracked_ = false;                // a press went down while the gallery was shown
  bool pressMoved_ = false;                  // it moved too far to be a tap, or scrolled the list
  std::shared_ptr<ThumbnailLoader> loader_;  // declared last: stopped before the pictures go

  // The tags of the works to show, in work-number order: thumbnails whose large image is there.
  // Every other file of the two folders is skipped with one log line.
  std::vector<std::string> ListWorkTags();
  void AddElement(const std::string& tag);
  void ApplyDecodedThumbnails();
  void ReleaseThumb(engine::Node* element);
  // The elements under myWorkElementHolder in screen order, those destroyed this frame left out.
  std::vector<engine::Node*> Elements() const;
  void RemoveElementAt(engine::Node* element);  // with its pair and its picture
  // Makes the selection list follow the elements again when they changed behind its back.
  void SyncList();
  void SetElementTicked(engine::Node* element, bool ticked);
  engine::Node* DeleteButtonNode() const;
  void EnterMassSelect();
  void LeaveMassSelect();
  void SetNoWorksVisible(bool visible);
  void CullElements();
  void ShowToast(int entry);
  engine::Task ShowNoWorksTextWhenReady();
};

}  // namespace works
