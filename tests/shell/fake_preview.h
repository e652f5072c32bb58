#pragma once
// The print preview as a picture print sees it: a page printer of 72 dots per
// inch on A4 without its page rules (those are the page printer's own, tested
// with it), and how often the composition was started and refreshed.
#include "widgets/page_printer.h"

namespace testsupport {

class FakePreview : public widgets::PrintComposition {
public:
    FakePreview()
    {
        prn.setDevice(72, QSizeF(210, 297));
        prn.PageBorders = false;
    }
    widgets::TPagePrinter prn;
    int starts = 0, refreshes = 0;
    void startComposition() override { ++starts; }
    void setComposition(const QFont&, widgets::PageAlignment, int) override {}
    widgets::TPagePrinter& pagePrinter() override { return prn; }
    void compositionDone() override { ++refreshes; }
};

} // namespace testsupport
