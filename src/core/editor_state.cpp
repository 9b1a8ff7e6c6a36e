#include "core/editor_state.h"

#include <limits>

namespace bittiler {
namespace {

EditorState g_editor;
ImageBuffers g_buffers;

}  // namespace

EditorState& Editor() {
  return g_editor;
}
ImageBuffers& Buffers() {
  return g_buffers;
}

void ResetEditor() {
  g_editor = EditorState{};
  g_buffers = ImageBuffers{};
}

void CountChange() {
  if (g_editor.ChangeCount < std::numeric_limits<int>::max()) ++g_editor.ChangeCount;
}

}  // namespace bittiler
