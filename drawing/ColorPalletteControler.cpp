#include "drawing/ColorPalletteControler.h"

#include "drawing/DrawSim.h"
#include "drawing/HexToColorScript.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"

namespace drawing {

const std::vector<std::string>& ColorPalletteControler::PaletteHex() {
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
  return palette;
}

int ColorPalletteControler::ShownPage() const {
  const DrawSim* sim = drawSimScript.Get();
  return sim ? sim->indexOfShownPallete : 15;
}

void ColorPalletteControler::GenerateColorsPallette() {
  numberOfColorHolders = numberOfColors / numberOfColorsInOnePallete;
  if (!penParent || !onePalleteHolder || !penTemplate) return;
  for (int k = 0; k < numberOfColorHolders; ++k) CreateOnePallete(k);
  arrayOfPalleteColors.clear();
  for (int k = 0; k < numberOfColorHolders && static_cast<size_t>(k) < penParent->GetChildCount(); ++k)
    arrayOfPalleteColors.push_back(penParent->GetChild(static_cast<size_t>(k)));
}

void ColorPalletteControler::CreateOnePallete(int k) {
  static constexpr float kX[10] = {-1.4f, -0.7f, 0.0f, 0.7f, 1.4f, -1.4f, -0.7f, 0.0f, 0.7f, 1.4f};
  engine::Node* page = engine::Node::Instantiate(*onePalleteHolder, {}, engine::Quaternion::Identity());
  for (int s = 0; s < numberOfColorsInOnePallete && s < 10; ++s) {
    engine::Node* pen = engine::Node::Instantiate(*penTemplate, {kX[s], s < 5 ? 0.42f : -0.26f, -1.0f},
                                                  engine::Quaternion::Identity());
    pen->SetName("Pen" + std::to_string(k) + std::to_string(s));
    pen->SetParent(page, true);
  }
  page->SetName("OnePalleteHolder" + std::to_string(k));
  page->SetPosition({static_cast<float>(xPalletePos), 0.0f, 1.0f});
  xPalletePos += 6;
  page->SetParent(penParent.Get(), true);
}

void ColorPalletteControler::ShowAppropriatePallete(int index) {
  for (size_t k = 0; k < arrayOfPalleteColors.size(); ++k) {
    engine::Node* page = arrayOfPalleteColors[k].Get();
    if (!page) continue;
    if (static_cast<int>(k) == index) {
      page->SetActive(true);
      if (DrawSim* sim = drawSimScript.Get()) sim->indexOfShownPallete = index;
      if (penParent && static_cast<size_t>(index) < penParent->GetChildCount())
        penParent->GetChild(static_cast<size_t>(index))->SetLocalPosition({0, 0, 1});
    } else {
      page->SetActive(false);
    }
  }
}

void ColorPalletteControler::RainbowModeControler(bool mode) {
  if (rainbowModeOn) rainbowModeOn->SetActive(mode);
  if (rainbowModeOff) rainbowModeOff->SetActive(!mode);
  rainbowModeStatus = mode;
}

engine::Color ColorPalletteControler::ReturnNewColorFromPallete() {
  listOfRainbowColors.clear();
  const int page = ShownPage();
  for (int s = 0; s < 10; ++s) listOfRainbowColors.push_back(SetColor(page * 10 + s));
  return listOfRainbowColors[static_cast<size_t>(engine::Random::Range(0, 10))];
}

engine::Color ColorPalletteControler::SetColor(int c) const {
  const auto& hex = PaletteHex();
  if (c < 0 || c >= static_cast<int>(hex.size())) return {0, 0, 0, 0};
  return HexToColorScript::Convert(hex[static_cast<size_t>(c)]).ToColor();
}

void ColorPalletteControler::ResetColorSprites() {
  for (const auto& pageRef : arrayOfPalleteColors) {
    engine::Node* page = pageRef.Get();
    if (!page) continue;
    for (size_t s = 0; s < page->GetChildCount(); ++s) {
      engine::Node* pen = page->GetChild(s);
      if (pen->GetChildCount() == 0 || pen->GetChild(0)->GetChildCount() < 2) continue;
      pen->GetChild(0)->GetChild(0)->SetActive(true);
      pen->GetChild(0)->GetChild(1)->SetActive(false);
    }
  }
}

}  // namespace drawing
