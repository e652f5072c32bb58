#pragma once
// The single program-wide instance of every window class. Start-up makes
// them in a fixed order and connects them; no window reaches another
// through this list.
namespace shell {
class TForm1;
class TMYERRORS;
class TKHATIFORM;
class Tabout3_4_form;
class Tmozoohelp;
} // namespace shell
namespace text {
class TForm3;
class TMATN_ASLY;
} // namespace text
namespace reference {
class TABOUT2;
class TASANID_SHAKHSIATHA;
class TBOOKLIST;
class TFormasanid;
class Tprintprev;
}
namespace commentary {
class TSHARH_TARJOMEH;
class TMOZOOAT;
class TMOJAMDATA;
}

namespace app {

struct Windows {
    shell::TForm1* Form1 = nullptr;
    shell::TMYERRORS* MYERRORS = nullptr;
    shell::Tmozoohelp* mozoohelp = nullptr;
    text::TForm3* Form3 = nullptr;
    commentary::TSHARH_TARJOMEH* SHARH_TARJOMEH1 = nullptr;
    commentary::TSHARH_TARJOMEH* SHARH_TARJOMEH2 = nullptr;
    text::TMATN_ASLY* MATN_ASLY = nullptr;
    reference::Tprintprev* printprev = nullptr;
    commentary::TMOZOOAT* MOZOOAT = nullptr;
    commentary::TMOJAMDATA* MOJAMDATA = nullptr;
    reference::TBOOKLIST* BOOKLIST = nullptr;
    reference::TASANID_SHAKHSIATHA* ASANID_SHAKHSIATHA = nullptr;
    shell::Tabout3_4_form* about3_4_form = nullptr;
    reference::TABOUT2* ABOUT2 = nullptr;
    reference::TFormasanid* Formasanid = nullptr;
    shell::TKHATIFORM* KHATIFORM = nullptr;
};

Windows& windows();

} // namespace app
