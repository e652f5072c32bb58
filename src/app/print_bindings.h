#pragma once
// The print preview's sources read the reading windows' controls, and the
// windows' print commands hand their text to the preview.
namespace app {

struct Windows;

void connectPrintPreview(const Windows& all);
void bindPrintCommands(const Windows& all);

} // namespace app
