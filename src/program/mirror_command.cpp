#include "program/mirror_command.h"

#include "core/choice_panel.h"
#include "core/editor_state.h"
#include "core/main_screen.h"
#include "platform/catalogue.h"
#include "platform/timing.h"

namespace bittiler {

void MirrorCommand() {
  EditorState& e = Editor();
  if (e.DrawMode != kPlainPen) {
    e.DrawMode = kPlainPen;
    DrawMenuText();
    Pause(kChoicePanelPause);
    return;
  }
  switch (AskPanel(Tr(Msg::PanelMirrorUpDown), Tr(Msg::PanelMirrorLeftRight))) {
    case PanelAnswer::Upper:
      e.DrawMode = kTopBottomPen;
      DrawMenuText();
      break;
    case PanelAnswer::Lower:
      e.DrawMode = kLeftRightPen;
      DrawMenuText();
      break;
    case PanelAnswer::None:
      break;
  }
}

}  // namespace bittiler
