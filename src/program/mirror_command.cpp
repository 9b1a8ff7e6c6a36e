/*
 * Switches mirrored drawing on through a two-way panel and off without a question, keeping the
 * mode in the editor state and redrawing the menu text after each change.
 */
#include "program/mirror_command.h"

#include "core/choice_panel.h"
#include "core/editor_state.h"
#include "core/main_screen.h"
#include "platform/catalogue.h"
#include "platform/timing.h"

namespace bittiler {

void MirrorCommand() {
  EditorState& e = Editor();
  if (e.DrawMode != DrawingMode::Plain) {
    e.DrawMode = DrawingMode::Plain;
    DrawMenuText();
    Pause(kChoicePanelPause);
    return;
  }
  // The upper answer picks the first label's mode, the lower the second's; no answer leaves the
  // plain pen and redraws nothing.
  switch (AskPanel(Tr(Msg::PanelMirrorUpDown), Tr(Msg::PanelMirrorLeftRight))) {
    case PanelAnswer::Upper:
      e.DrawMode = DrawingMode::TopBottom;
      DrawMenuText();
      break;
    case PanelAnswer::Lower:
      e.DrawMode = DrawingMode::LeftRight;
      DrawMenuText();
      break;
    case PanelAnswer::None:
      break;
  }
}

}  // namespace bittiler
