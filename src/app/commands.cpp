#include "app/commands.h"

#include "app/windows.h"
#include "shell/commands.h"
#include "shell/main_window.h"

namespace app {

void bindCommands(const Windows& windows)
{
    using shell::Command;
    shell::CommandRegistry& registry = shell::commands();
    shell::TForm1* main = windows.Form1;
    const struct {
        Command id;
        void (shell::TForm1::*handler)();
    } frameCommands[] = {
        {Command::Help, &shell::TForm1::N22Click},
        {Command::ShowMainText, &shell::TForm1::N24Click},
        {Command::ArrangeIcons, &shell::TForm1::N25Click},
        {Command::NextWindow, &shell::TForm1::N26Click},
        {Command::MinimiseRestore, &shell::TForm1::N27Click},
        {Command::RestoreAll, &shell::TForm1::N28Click},
        {Command::MinimiseAll, &shell::TForm1::N29Click},
        {Command::FrontMainText, &shell::TForm1::N31Click},
        {Command::FrontTranslation1, &shell::TForm1::N32Click},
        {Command::FrontTranslation2, &shell::TForm1::N33Click},
        {Command::Exit, &shell::TForm1::exit2Click},
    };
    for (const auto& c : frameCommands)
        registry.bind(c.id, [main, handler = c.handler] { (main->*handler)(); });
}

void unbindCommands()
{
    shell::commands().unbindAll();
}

} // namespace app
