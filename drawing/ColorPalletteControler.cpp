// ColorPalletteControler: building the pages, paging, rainbow mode, the selection marker and the
// colour dialog's tap table. Calls into the footer, the drawing screen controller, the dialog
// controller and the rainbow help are gathered in one block below ("Calls into other
// components"), each skipped when its reference is empty.
#include "drawing/ColorPalletteControler.h"
#include "shell/Picks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "drawing/ColorDialogHelper.h"
#include "drawing/DrawSim.h"
#include "drawing/HexToColorScript.h"
#include "drawing/NavigationDotsControler.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "screen/AnimationController.h"
#include "screen/DialogController.h"
#include "screen/FooterController.h"
#include "screen/HudControls.h"
#include "shell/CustomEvents.h"

using engine::Node;

namespace drawing {

// --- Palette data --------------------------------------------------------------------------

const std::vector<std::string>& ColorPalletteControler::PaletteHex() {
  // clang-format off
  static const std::vector<std::string> palette = {
    "711963FF", "A9D962FF", "A22B60FF", "20C486FF", "EC2A45FF", "09565BFF", "EF6B32FF", "24294AFF", "FAC145FF", "1E79BAFF",
    "1EB8DCFF", "293682FF", "80C14CFF", "E2EFD5FF", "DE2D7EFF", "926B30FF", "F5AF32FF", "EB803DFF", "F4DC33FF", "9F1ECEFF",
    "165C74FF", "C82D39FF", "91234EFF", "212120FF", "12838EFF", "E09523FF", "DE8979FF", "7A2D80FF", "C4A6CAFF", "C7C8C9FF",
    "94A7AFFF", "ADAA99FF", "B99382FF", "F3CF99FF", "AFBB88FF", "C2DAA1FF", "71A7C5FF", "879BCAFF", "C4A6CAFF", "E1B0C7FF",
    "9E3038FF", "DA8743FF", "6C5E53FF", "B7A595FF", "608545FF", "99C081FF", "1697A3FF", "67B6BEFF", "107790FF", "1AA4D3FF",
    "593A09FF", "8E623FFF", "DE9068FF", "E9AD7CFF", "A39A4CFF", "DFD374FF", "555E42FF", "938E55FF", "66555CFF", "988693FF",
    "043847FF", "5A8BA4FF", "7666A1FF", "7F82B7FF", "185D9AFF", "68ABDEFF", "1AA4BDFF", "A8D6E9FF", "4AA98AFF", "8BC0A4FF",
    "28303CFF", "4E5A66FF", "6C767FFF", "C5CACFFF", "D5DADDFF", "94A7AFFF", "7A8B8EFF", "394248FF", "2E3636FF", "ADBFC3FF",
    "988693FF", "B1A597FF", "ABA3A5FF", "C5B9ADFF", "BFAC7DFF", "D2C18EFF", "A4A381FF", "CCCAADFF", "9AA5AAFF", "C3D0D8FF",
    "B67E86FF", "977BAEFF", "6E9C8BFF", "76A3ABFF", "A5875EFF", "D38B62FF", "756B63FF", "C4BFB8FF", "727279FF", "D3D3D2FF",
    "945D54FF", "DA9E83FF", "C38F58FF", "DFAE73FF", "978D64FF", "DBC58FFF", "637513FF", "93AA8CFF", "445361FF", "90A1A8FF",
    "5E4E8DFF", "FB6C53FF", "F9CE4AFF", "0D715DFF", "1EBF9EFF", "5B313CFF", "E2D2B5FF", "F7B484FF", "9E90D4FF", "3F97C2FF",
    "F0C743FF", "EF5F35FF", "C70914FF", "BF2758FF", "9029A3FF", "10178FFF", "106ACEFF", "658F41FF", "35621DFF", "572C22FF",
    "F6DD49FF", "E27735FF", "E3161EFF", "D9396DFF", "B038B5FF", "264293FF", "3383D3FF", "84BD54FF", "48872BFF", "90422FFF",
    "FCE86AFF", "F79756FF", "FB595DFF", "FC729FFF", "E578E9FF", "3F68DCFF", "6CB6FCFF", "ADEB75FF", "6CC440FF", "D45F45FF",
    "F3E691FF", "F2B58AFF", "F59394FF", "F896B6FF", "F5B0F7FF", "6B91FCFF", "A2CCF2FF", "C4F29CFF", "7EEE48FF", "FC8265FF",
    "FEF5C6FF", "FDD9BEFF", "FCB8B9FF", "FCB5CCFF", "FCC9FEFF", "8DACFCFF", "C5E3FEFF", "DCFEBFFF", "A3FD73FF", "FCAE99FF",
    "FAEF4EFF", "D53520FF", "733238FF", "57367EFF", "68BACDFF", "3E8478FF", "745B55FF", "63763CFF", "495548FF", "DA9D35FF",
    "FDF688FF", "E05F49FF", "B25D63FF", "AD7EE0FF", "80E6FDFF", "69E6D0FF", "B88D83FF", "ABCA66FF", "7C8D78FF", "FBB641FF",
    "FBF7AFFF", "FC8673FF", "FC818DFF", "B276F7FF", "43D7FDFF", "63FEE4FF", "FCBCADFF", "D8FD84FF", "BBD3B1FF", "FCCD79FF",
    "F7F6CAFF", "F3DBD6FF", "FCD5D7FF", "E5D7F5FF", "CBEFF8FF", "CCFFF7FF", "FCEADAFF", "EAF8D2FF", "DFF0D9FF", "DED7C5FF",
    "837D29FF", "6E3128FF", "810D10FF", "391D5AFF", "38626DFF", "256C60FF", "543C36FF", "2E4F14FF", "1C3F0DFF", "8D6622FF",
  };
  // clang-format on
  return palette;
}

// Fixed three-decimal text for the log lines, e.g. opaque red gives "RGBA(1.000, 0.000, 0.000,
// 1.000)". snprintf cuts at the buffer size and always terminates, so an extreme channel value can
// shorten the text but not overrun it.
std::string ColorPalletteControler::ColorText(const engine::Color& c) {
  char text[96] = {};
  std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(c.r),
                static_cast<double>(c.g), static_cast<double>(c.b), static_cast<double>(c.a));
  return text;
}

namespace {

// A swatch's two looks: child 0 (normal) and child 1 (selected) of its first child.
Node* SwatchLook(Node* swatch, size_t look) {
  // A null swatch, one without children or one lacking the asked look all give nullptr. ShowLook
  // and CreateOnePallete test for that, so incomplete swatches are passed over.
  if (!swatch || swatch->GetChildCount() == 0) return nullptr;
  Node* looks = swatch->GetChild(0);
  return looks->GetChildCount() > look ? looks->GetChild(look) : nullptr;
}

// The two looks are switched as opposites, so a complete swatch shows exactly one of them. Each is
// tested on its own, so a swatch with a single look still follows the selection.
void ShowLook(Node* swatch, bool selected) {
  if (Node* normal = SwatchLook(swatch, 0)) normal->SetActive(!selected);
  if (Node* chosen = SwatchLook(swatch, 1)) chosen->SetActive(selected);
}

}  // namespace

// --- Calls into other components -------------------------------------------------------------
// Everything this component asks of the footer, the drawing screen controller, the dialog
// controller and the rainbow help dialog goes through here; an empty reference skips the call.

namespace {

void FooterResetIcons(screen::FooterController* footer) {
  if (footer) footer->ResetAllFooterIcons();
}

void FooterResetContainers(screen::FooterController* footer) {
  if (footer) footer->ResetAllFooterContainers();
}

void FooterColorDialogClosed(screen::FooterController* footer) {
  if (footer) footer->chooseColorDialogOpened = false;
}

// Two references are followed here, the HUD and then its animation controller; either one being
// empty leaves the flag as it was.
void MarkHeaderHidden(screen::HudControls* hud) {
  if (!hud) return;
  if (screen::AnimationController* anim = hud->animController.Get()) anim->headerIsHiden = true;
}

void BlockDrawingAgain(screen::HudControls* hud) {
  if (hud) hud->BlockDrawing();
}

void MarkGoingToColorPicker(screen::DialogController* dialogs) {
  if (dialogs) dialogs->gotoColorPicker = true;
}

void RefreshPageDots(NavigationDotsControler* dots) {
  if (dots) dots->SetButtonForCurrentPallete();
}

void SetNodeActive(const engine::Ref<Node>& node, bool active) {
  if (Node* n = node.Get()) n->SetActive(active);
}

}  // namespace

// The helper's ControlDialogs waits half a second before it touches any node, so this returns with
// both dialogs still in their old state. The task is started on this component, not on the helper.
void ColorPalletteControler::RunControlDialogs(bool backgroundVisibility, bool helperVisibility) {
  if (ColorDialogHelper* helper = dialogHelper.Get())
    StartTask(helper->ControlDialogs(backgroundVisibility, helperVisibility));
}

// --- Engine callbacks ----------------------------------------------------------------------

void ColorPalletteControler::OnEnable() { ShowAppropriatePallete(ShownPage()); }

void ColorPalletteControler::Update() {
  const engine::PrimaryPointer& pointer = engine::Input::Pointer();
  // Taps count here on the release, while ColorDialogHelper acts on the press. On OK and close the
  // footer tabs are therefore given back before this component hides the dialog. A release that
  // picks nothing arrives as an empty name, which ClickOn drops.
  if (pointer.released) ClickOn(RaycastFunct2DCamera(pointer.releasePosition));
}

// --- Building the pages --------------------------------------------------------------------

void ColorPalletteControler::GenerateColorsPallette() {
  GenerateListOfColors();
  // Whole pages only: 200 colours at 10 a page give 20 pages, and 205 would still give 20, the
  // last five having no swatch. The test keeps a page size of zero from dividing.
  numberOfColorHolders =
      numberOfColorsInOnePallete > 0 ? numberOfColors / numberOfColorsInOnePallete : 0;
  // The colour list and the page count are already set at this point, so they hold even when the
  // scene nodes needed to build pages are absent.
  if (!penParent || !onePalleteHolder || !penTemplate) return;
  for (int k = 0; k < numberOfColorHolders; ++k) CreateOnePallete(k);
  // The scene gives at least as many slots as pages; a shorter array grows to fit.
  if (arrayOfPalleteColors.size() < static_cast<size_t>(numberOfColorHolders))
    arrayOfPalleteColors.resize(static_cast<size_t>(numberOfColorHolders));
  // Slots are filled by child position under penParent, not from the nodes CreateOnePallete made.
  // Slot k is page k only while the pages are the first children of penParent, in the order they
  // were built. The second condition stops the loop if there are fewer children than pages.
  for (int k = 0; k < numberOfColorHolders && static_cast<size_t>(k) < penParent->GetChildCount();
       ++k)
    arrayOfPalleteColors[static_cast<size_t>(k)] = penParent->GetChild(static_cast<size_t>(k));
}

// Rebuilds the list with every colorSet flag false, so SetColorOnPenElement starts again from the
// first colour. Taking the smaller of the two counts keeps the index inside the hex table when
// numberOfColors is larger.
void ColorPalletteControler::GenerateListOfColors() {
  listOfColorValues.clear();
  const int count = std::min(numberOfColors, static_cast<int>(tempColorStringValue.size()));
  for (int i = 0; i < count; ++i)
    listOfColorValues.emplace_back(i, tempColorStringValue[static_cast<size_t>(i)], false);
}

// Builds page k: each pen is placed around the origin, coloured and made a child of the page, and
// only then is the page moved to its place in the row. Moving the page first would break the match
// between the pen coordinates and the page they belong to.
void ColorPalletteControler::CreateOnePallete(int k) {
  // Two rows of five: slots 0 to 4 lie at y 0.42 and slots 5 to 9 at y -0.26, with the same x
  // values. The loop's limit of 10 protects this array if a page is set to hold more colours.
  static constexpr float kX[10] = {-1.4f, -0.7f, 0.0f, 0.7f, 1.4f, -1.4f, -0.7f, 0.0f, 0.7f, 1.4f};
  if (!onePalleteHolder || !penTemplate) return;
  Node* page = Node::Instantiate(*onePalleteHolder, {}, engine::Quaternion::Identity());
  for (int s = 0; s < numberOfColorsInOnePallete && s < 10; ++s) {
    Node* pen = Node::Instantiate(*penTemplate, {kX[s], s < 5 ? 0.42f : -0.26f, -1.0f},
                                  engine::Quaternion::Identity());
    // ClickOn reads the palette index back from this name, so the format must not change alone.
    // Page 3, slot 7 is "Pen37", index 37; page 12, slot 4 is "Pen124", index 124. It works
    // because a slot is always one digit.
    pen->SetName("Pen" + std::to_string(k) + std::to_string(s));
    const engine::Color color = SetColor(10 * k + s);
    // Both looks get the same colour, so selecting a swatch changes its shape or frame but not its
    // colour.
    for (size_t look = 0; look < 2; ++look) {
      Node* lookNode = SwatchLook(pen, look);
      engine::SpriteRenderer* sr =
          lookNode ? lookNode->GetComponent<engine::SpriteRenderer>() : nullptr;
      if (!sr) continue;
      sr->SetColor(color);
      sr->SetSortingOrder(13);
    }
    pen->SetParent(page, true);
  }
  page->SetName("OnePalleteHolder" + std::to_string(k));
  page->SetPosition({static_cast<float>(xPalletePos), 0.0f, 1.0f});
  // The position runs on from page to page, setting them 6 units apart. ShowAppropriatePallete
  // later brings the page it shows back to the centre.
  xPalletePos += 6;
  if (Node* parent = penParent.Get()) page->SetParent(parent, true);
}

// --- Showing and paging --------------------------------------------------------------------

int ColorPalletteControler::ShownPage() const {
  // DrawSim's index wins when there is one; the component's own copy serves only without it.
  const DrawSim* sim = drawSimScript.Get();
  return sim ? sim->indexOfShownPallete : shownPageWithoutSim;
}

// Both copies are written, so ShownPage still gives the right page if the DrawSim reference
// becomes empty later.
void ColorPalletteControler::SetShownPage(int index) {
  if (DrawSim* sim = drawSimScript.Get()) sim->indexOfShownPallete = index;
  shownPageWithoutSim = index;
}

// Activates the page in slot index and deactivates the others. The stored page changes only when
// that slot holds a node: an index out of range or an empty slot hides the other pages and leaves
// the stored number alone.
void ColorPalletteControler::ShowAppropriatePallete(int index) {
  for (size_t k = 0; k < arrayOfPalleteColors.size(); ++k) {
    Node* page = arrayOfPalleteColors[k].Get();
    if (!page) continue;
    if (static_cast<int>(k) == index) {
      page->SetActive(true);
      SetShownPage(index);
      if (penParent && static_cast<size_t>(index) < penParent->GetChildCount())
        penParent->GetChild(static_cast<size_t>(index))->SetLocalPosition({0.0f, 0.0f, 1.0f});
    } else {
      page->SetActive(false);
    }
  }
}

// Wraps round at the start: with 20 pages, left from page 0 shows page 19.
void ColorPalletteControler::MovePalleteLeft() {
  const int last = numberOfColorHolders - 1;
  const int shown = ShownPage();
  ShowAppropriatePallete(shown > 0 ? shown - 1 : last);
}

// Wraps round at the end: with 20 pages, right from page 19 shows page 0.
void ColorPalletteControler::MovePalleteRight() {
  const int last = numberOfColorHolders - 1;
  const int shown = ShownPage();
  ShowAppropriatePallete(shown < last ? shown + 1 : 0);
}

// --- Rainbow mode and colours --------------------------------------------------------------

void ColorPalletteControler::RainbowModeControler(bool mode) {
  // The two nodes are always given opposite states. The stored status decides in ClickOn whether
  // OK and close touch the selected pen index.
  SetNodeActive(rainbowModeOn, mode);
  SetNodeActive(rainbowModeOff, !mode);
  rainbowModeStatus = mode;
}

// Refills the list with the shown page's ten colours and draws one; page 3 offers indices 30 to
// 39. The list has ten entries on any page, because SetColor answers transparent black beyond the
// palette instead of failing.
engine::Color ColorPalletteControler::ReturnNewColorFromPallete() {
  listOfRainbowColors.clear();
  const int page = ShownPage();
  for (int s = 0; s < 10; ++s) listOfRainbowColors.push_back(SetColor(page * 10 + s));
  return listOfRainbowColors[static_cast<size_t>(engine::Random::Range(0, 10))];
}

engine::Color ColorPalletteControler::SetColor(int c) const {
  // An index must lie below both numberOfColors and the table's size; anything else, negatives
  // included, gives transparent black.
  const int count = std::min(numberOfColors, static_cast<int>(tempColorStringValue.size()));
  if (c < 0 || c >= count) return {0.0f, 0.0f, 0.0f, 0.0f};
  return HexToColorScript::Convert(tempColorStringValue[static_cast<size_t>(c)]).ToColor();
}

// Takes slot 0 of the shown page, index 30 for page 3, and moves the marker there as a side
// effect.
engine::Color ColorPalletteControler::SetDefaultFirstColor() {
  const int first = 10 * ShownPage();
  const engine::Color color = SetColor(first);
  SetNewSpriteColorIcon(first);
  engine::Log::Message("VRACA BOJU: " + ColorText(color));
  ConverColorToHex(color);  // for its log lines only
  return color;
}

// Finds a colour's palette index by its hex text. Alpha is not read: "FF" is always appended, so a
// translucent colour matches its opaque entry. Table entries must be in upper case, as %02X writes
// them.
int ColorPalletteControler::ConverColorToHex(const engine::Color& color) {
  // Nearest integer, halves to even; channels outside 0..1 are held to 00 and FF.
  auto byte = [](float v) { return std::clamp(static_cast<int>(std::lrint(v * 255.0f)), 0, 255); };
  char text[16] = {};
  std::snprintf(text, sizeof text, "%02X%02X%02XFF", byte(color.r), byte(color.g), byte(color.b));
  const std::string hex = text;
  engine::Log::Message("RESULT: " + hex);
  // The first match wins, which matters for repeated colours: in PaletteHex "94A7AFFF" stands at
  // 30 and 75, and both give 30. No match gives 0, the same answer as the first entry.
  for (size_t i = 0; i < tempColorStringValue.size(); ++i) {
    if (tempColorStringValue[i] != hex) continue;
    // Logs the place on the page counted from 1, so index 37 is logged as 8.
    engine::Log::Message("INDEX JE: " + std::to_string(i % 10 + 1));
    return static_cast<int>(i);
  }
  return 0;
}

// Hands out the list's colours in order, one per call. The entry is taken by reference so that its
// flag stays set for the next call; once all are used, the result is transparent black.
engine::Color32 ColorPalletteControler::SetColorOnPenElement() {
  for (ColorValues& entry : listOfColorValues) {
    if (entry.colorSet) continue;
    entry.colorSet = true;
    return HexToColorScript::Convert(entry.colorValue);
  }
  return {0, 0, 0, 0};
}

// --- Selection marker ----------------------------------------------------------------------

void ColorPalletteControler::ResetColorSprites() {
  // Goes over every page, not just the shown one, since a marker may have been left on a page the
  // user has since moved away from.
  for (const auto& pageRef : arrayOfPalleteColors) {
    Node* page = pageRef.Get();
    if (!page) continue;
    for (size_t s = 0; s < page->GetChildCount(); ++s) ShowLook(page->GetChild(s), false);
  }
}

void ColorPalletteControler::SetNewSpriteColorIcon(int c) {
  // Clearing comes before the range check, so an index outside the table leaves no swatch marked.
  ResetColorSprites();
  if (c < 0 || c >= static_cast<int>(tempColorStringValue.size())) return;
  // The marker goes on the page shown, whatever page c belongs to.
  const int shown = ShownPage();
  if (shown < 0 || static_cast<size_t>(shown) >= arrayOfPalleteColors.size()) return;
  Node* page = arrayOfPalleteColors[static_cast<size_t>(shown)].Get();
  if (!page) return;
  // Index 37 marks slot 7. The check above has ruled out negatives, so the remainder is a valid
  // slot number.
  const size_t slot = static_cast<size_t>(c % 10);
  for (size_t s = 0; s < page->GetChildCount(); ++s) ShowLook(page->GetChild(s), s == slot);
}

// --- Taps ----------------------------------------------------------------------------------

std::string ColorPalletteControler::RaycastFunct2DCamera(engine::Vector3 point) {
  // Picks through the main camera, unlike ColorDialogHelper, which picks through its own HudCamera
  // reference.
  return shell::Picks::PickName(engine::Camera::Main(), point);
}

// The tap table, keyed by the picked node's name. A swatch tap is only provisional: it sets
// pomPenIndex and newSelectedColor, OK copies the index to lastSelectedPenIndex, and close works
// the index out again from the stroke colour.
void ColorPalletteControler::ClickOn(const std::string& boxName) {
  screen::FooterController* footer = footerController.Get();
  if (boxName.empty()) return;
  if (boxName == "ColorPickerButton") {
    // The free colour picker replaces the palette.
    MarkGoingToColorPicker(dialogController.Get());
    SetNodeActive(colorPickerDialog, true);
    SetNodeActive(thisDialog, false);
  } else if (boxName == "CloseColorDialog") {
    FooterResetIcons(footer);
    FooterResetContainers(footer);
    shell::CustomEvents::enableDrawingEvent.Raise();
    engine::Log::Message(std::string("rainbowModeStatus: ") + BoolText(rainbowModeStatus));
    engine::Log::Message("lastSelectedPenIndex: " + std::to_string(lastSelectedPenIndex));
    const DrawSim* sim = drawSimScript.Get();
    const engine::Color strokeColor = sim ? sim->colorValue : engine::Color::White();
    engine::Log::Message("drawSimScript.colorValue: " + ColorText(strokeColor));
    // Outside rainbow mode the marker goes back to the colour the stroke really has: a stroke of
    // EC2A45 is found at index 4 of PaletteHex, so slot 4 is marked. In rainbow mode there is no
    // single pen to return to, and index and marker stay as they are.
    if (!rainbowModeStatus) {
      setNewColor = false;  // a choice not confirmed with OK is dropped
      lastSelectedPenIndex = ConverColorToHex(strokeColor);
      SetNewSpriteColorIcon(lastSelectedPenIndex);
    }
    SetNodeActive(thisDialog, false);
  } else if (boxName == "OkColorButton") {
    FooterResetIcons(footer);
    setNewColor = true;
    SetNodeActive(thisDialog, false);
    MarkHeaderHidden(hudController.Get());
    shell::CustomEvents::enableDrawingEvent.Raise();
    // Only here does the last tapped swatch become the selected one. In rainbow mode the earlier
    // index is kept.
    if (!rainbowModeStatus) lastSelectedPenIndex = pomPenIndex;
    FooterColorDialogClosed(footer);
  } else if (boxName == "RainbowModeOff") {
    // The switch shows the state the user can leave: tapping its "off" look turns rainbow on.
    engine::Log::Message("RainbowModeOff");
    RainbowModeControler(true);
    // No single swatch stands for rainbow mode, so the marker is removed from all pages.
    ResetColorSprites();
  } else if (boxName == "RainbowModeOn") {
    engine::Log::Message("RainbowModeOn");
    RainbowModeControler(false);
    newSelectedColor = SetDefaultFirstColor();
    SetNewSpriteColorIcon(lastSelectedPenIndex);
  } else if (boxName == "ArrowLeft") {
    MovePalleteLeft();
    // The dots call carries no page number, so it follows the page change.
    RefreshPageDots(navigationControler.Get());
  } else if (boxName == "ArrowRight") {
    MovePalleteRight();
    RefreshPageDots(navigationControler.Get());
  } else if (boxName.find("Pen") != std::string::npos) {
    // The number after the first three characters is the palette index 10k + s. A name that
    // does not parse is no swatch and changes nothing.
    int c = 0;
    // Skips the "Pen" prefix: "Pen37" leaves "37". A name with "Pen" further in, such as "MyPen4",
    // leaves "en4" and fails to parse.
    const char* first = boxName.data() + std::min<size_t>(3, boxName.size());
    const char* last = boxName.data() + boxName.size();
    const auto [end, error] = std::from_chars(first, last, c);
    // The number must run to the end of the name, so "Pen37x" is refused, as is a number too large
    // for an int.
    if (error != std::errc() || end != last) return;
    pomPenIndex = c;
    newSelectedColor = SetColor(c);
    SetNewSpriteColorIcon(c);
    // Choosing a swatch leaves rainbow mode, and this clears the status that would otherwise make
    // OK ignore pomPenIndex.
    RainbowModeControler(false);
  } else if (boxName == "InfoRainbowModeButton") {
    // Hides the backdrop and shows the help dialog, both after the helper's delay; closing the
    // help reverses the pair.
    RunControlDialogs(false, true);
  } else if (boxName == "CloseRainbowModeHelpDialog") {
    RunControlDialogs(true, false);
    shell::CustomEvents::enableDrawingEvent.Raise();
    // The colour dialog stays open over the canvas: it keeps drawing blocked, and the lift the
    // event has just set off is stopped.
    BlockDrawingAgain(hudController.Get());
  }
}

}  // namespace drawing
