#pragma once
// What each shared command does: the one place that knows which window
// carries it. Commands of windows that are not part of the program yet stay
// unbound.
namespace app {

struct Windows;

void bindCommands(const Windows& windows);
void unbindCommands();

} // namespace app
