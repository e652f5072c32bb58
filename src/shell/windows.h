#pragma once
// The single program-wide instance of every window class. Start-up creates
// them in a fixed order; windows reach each other only through these.
class TForm1;
class TMYERRORS;

namespace shell {

struct Windows {
    TForm1* Form1 = nullptr;
    TMYERRORS* MYERRORS = nullptr;
};

Windows& windows();

} // namespace shell
