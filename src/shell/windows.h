#pragma once
// The single program-wide instance of every window class. Start-up creates
// them in a fixed order; windows reach each other only through these.
class TForm1;
class TMYERRORS;
class TMATN_ASLY;
class TSHARH_TARJOMEH;

namespace shell {

struct Windows {
    TForm1* Form1 = nullptr;
    TMYERRORS* MYERRORS = nullptr;
    TSHARH_TARJOMEH* SHARH_TARJOMEH1 = nullptr;
    TSHARH_TARJOMEH* SHARH_TARJOMEH2 = nullptr;
    TMATN_ASLY* MATN_ASLY = nullptr;
};

Windows& windows();

} // namespace shell
