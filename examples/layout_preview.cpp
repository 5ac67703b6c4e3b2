/*
 * Loads the main scene through the harness, drags one stroke, then shows the brushes list and the
 * colour dialog in turn, saving a screenshot of each under /tmp.
 */
#include <cstdio>
#include "app/Harness.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
int main(int argc, char** argv) {
  app::HarnessOptions o; o.scene = "2. MainScene";
  if (argc > 2) { o.width = atoi(argv[1]); o.height = atoi(argv[2]); }
  app::Harness h(o);
  h.Frames(1);
  h.Drag(300, 700, 700, 1100, 30);
  h.Find("brushesScrollRect")->SetActive(true);
  h.Frames(2);
  h.SaveScreenshot("/tmp/pv_panel.png");
  h.Find("brushesScrollRect")->SetActive(false);
  h.GetEngine().Find("colorDialog")->SetActive(true);
  h.Frames(2);
  h.SaveScreenshot("/tmp/pv_dialog.png");
  return 0;
}
