#pragma once

namespace tevra {

// WebKitGTK's DMA-BUF renderer shows blank or black windows with the
// proprietary NVIDIA driver under X11. Where that combination is in use,
// and the user has not chosen for themselves, turn the renderer off by
// setting WEBKIT_DISABLE_DMABUF_RENDERER=1 before any web view exists.
// Remove this once the WebKitGTK versions we support render correctly there.
void apply_nvidia_dmabuf_workaround();

}  // namespace tevra
