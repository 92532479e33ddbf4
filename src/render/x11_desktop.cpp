#include "render/x11_desktop.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace zintra {
namespace {
Display* XDisplay() {
  if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->display() : nullptr;
}
}  // namespace

bool CompositingActive() {
  Display* dpy = XDisplay();
  if (!dpy) return true;
  const Atom cm = XInternAtom(dpy, "_NET_WM_CM_S0", False);
  return XGetSelectionOwner(dpy, cm) != None;
}

void EnsureNumLockOn() {
  Display* dpy = XDisplay();
  if (!dpy) return;
  const unsigned mask = XkbKeysymToModifiers(dpy, XK_Num_Lock);
  if (!mask) return;
  XkbStateRec state;
  if (XkbGetState(dpy, XkbUseCoreKbd, &state) != Success) return;
  if (state.locked_mods & mask) return;
  XkbLockModifiers(dpy, XkbUseCoreKbd, mask, mask);
  XFlush(dpy);
}

}  // namespace zintra
