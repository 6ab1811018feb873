#include "app/Blinkora.h"

#include "platform/messages.h"
#include "ui/Splash.h"

#include <string>
#include <vector>

namespace {

std::string OptionsText() {
    return "Blinkora takes one of these options:\n\n"
           "/suspend\tsuspends the reminders, as Suspend in the icon's menu\n"
           "/suspend:MINUTES\tsuspends them for 1 to " +
           std::to_string(reminder::LongestSuspension) +
           " minutes\n"
           "/resume\tresumes them\n"
           "/settings\topens the settings\n"
           "/show\tshows the reminder\n"
           "/quit\tends Blinkora\n"
           "/?\tlists these options\n\n"
           "A Blinkora that runs carries the option out; with none running, Blinkora "
           "starts and carries it out (/quit and /resume then do nothing). An option "
           "may begin with - as well, in any case.";
}

// The copy that runs in the session, allowed to bring its dialog forward;
// 0 if none. Its application window carries the title, this one's never
// does.
plat::WindowId RunningCopy() {
    plat::Windows& windows = plat::windows();
    const plat::WindowId running = windows.findWindow(vcl::TApplication::WindowClass, Title);
    if (running != 0)
        windows.allowForeground(running);
    return running;
}

// The copy that runs takes command.
int HandOver(const reminder::Command& command) {
    const plat::WindowId running = RunningCopy();
    if (running == 0)
        return ExitCommandNotTaken;
    const auto data = reminder::CommandData(command);
    return plat::windows().sendData(running, vcl::Application->Handle(), reminder::CommandDataTag,
                                    data)
               ? 0
               : ExitCommandNotTaken;
}

void ShowRunningCopy() {
    RunningCopy();
    plat::Windows& windows = plat::windows();
    windows.broadcastMessage(windows.registerWindowMessage(SecondStartMessage));
}

} // namespace

int Blinkora() {
    plat::Windows& windows = plat::windows();
    // Before any show: a shortcut's "Run: Minimized" must not land on the
    // list of options, the pop-up, the dialog or a report, whichever would
    // come first.
    windows.spendStartShowState(vcl::Application->Handle());
    const std::vector<std::string> arguments = windows.commandArguments();
    const reminder::Asked asked = reminder::ReadCommandLine(arguments);
    using What = reminder::Asked::What;
    if (asked.what == What::Options) {
        windows.messageBox(0, OptionsText(), Title, plat::mb::Ok | plat::mb::IconInformation);
        return 0;
    }
    if (asked.what == What::Unknown) {
        std::string given;
        for (const std::string& argument : arguments)
            given += (given.empty() ? "" : " ") + argument;
        windows.messageBox(0, "Unknown option: " + given + "\n\n" + OptionsText(), Title,
                           plat::mb::Ok | plat::mb::IconStop);
        return ExitUnknownOption;
    }
    // One copy per session: two would overwrite each other's settings at
    // exit. A second one loads and writes nothing, and its application
    // window never carries the title that names the running copy.
    if (!windows.claimName(InstanceName)) {
        if (asked.what == What::Command)
            return HandOver(asked.command);
        ShowRunningCopy();
        return 0;
    }
    const bool command = asked.what == What::Command;
    // Nothing runs that could quit or resume.
    if (command && (asked.command.Kind == reminder::CommandKind::Quit ||
                    asked.command.Kind == reminder::CommandKind::Resume))
        return 0;
    vcl::Application->SetTitle(Title);
    vcl::Application->CreateForm(MainForm);
    if (command)
        MainForm->Perform(asked.command);
    vcl::Application->Run();
    return 0;
}
