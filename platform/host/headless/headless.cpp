#include "platform/host/headless/headless.h"

#include <cstdlib>
#include <initializer_list>
#include <iostream>

#include "platform/core/text_file.h"
#include "platform/host/zolt_main.h"
#include "platform/imgdecmp.h"

namespace {

const char* AnswerName(int answer) {
    return answer == IDYES ? "yes" : answer == IDNO ? "no" : "ok";
}

// A fault of the script, on standard error; it fails the run.
std::ostream& ScriptFault(int line) {
    return std::cerr << Program().Command << ": script line " << line << ": ";
}

// The stylus on the glass: pixels of the top window as it is shown, so a
// scrolled dialog's offset is not added.
POINT ToScreen(int x, int y) {
    RECT shown{};
    GetWindowRect(TopWindow(), &shown);
    return POINT{shown.left + x, shown.top + y};
}

// The stylus actions of a command, at its point; only while a window shows.
bool Stylus(std::initializer_list<StylusAction> actions, const ScriptCommand& command) {
    if (TopWindow() == nullptr) return false;
    for (StylusAction action : actions) QueueStylus(action, ToScreen(command.X, command.Y));
    return true;
}

}  // namespace

std::unique_ptr<Host> MakeHeadlessHost(const HostOptions& options) {
    return std::make_unique<HeadlessHost>(options.ScriptPath, std::cout);
}

HeadlessHost::HeadlessHost(std::string scriptPath, std::ostream& out)
    : m_ScriptPath(std::move(scriptPath)), m_Out(out) {
    const char* everyFrame = std::getenv("ZOLT_EVERY_FRAME");
    m_PaintsOnDemand = everyFrame == nullptr || *everyFrame == '\0';
}

// Standard input, whatever it is, or a regular file or a pipe: a directory
// or a device is no script. It is read to its end and checked before
// anything runs, and read again as the run goes.
int HeadlessHost::Open(std::string* error) {
    FileReading opened = m_Script.Open(m_ScriptPath, SCRIPT_LIMIT, FileKinds::RegularOrPipe);
    if (opened.Result != FileRead::Done) {
        *error = ReadingFault(opened);
        return EXIT_USAGE;
    }
    auto source = [this](char* buffer, size_t size) { return m_Script.Read(buffer, size); };
    std::string fault = CheckScript(source);
    if (m_Script.Problem().Result == FileRead::Done && fault.empty() && m_Script.Replay()) {
        m_Reader.emplace(source);
        return 0;
    }
    *error = m_Script.Problem().Result != FileRead::Done ? ReadingFault(m_Script.Problem()) : fault;
    return EXIT_USAGE;
}

std::string HeadlessHost::ReadingFault(const FileReading& reading) const {
    if (!m_ScriptPath.empty())
        return Printable("cannot read script '" + m_ScriptPath + "': " + reading.Problem);
    if (reading.Result == FileRead::Refused) return "script " + reading.Problem;
    return "cannot read the script on standard input: " + reading.Problem;
}

// A box takes the answer queued for it if it has that button, else its default.
int HeadlessHost::OnMessageBox(HWND owner, const char* text, const char* caption, UINT style) {
    bool yesNo = (style & 0xF) == MB_YESNO;
    int answer = yesNo ? IDYES : IDOK;
    if (!m_Answers.empty()) {
        int queued = m_Answers.front();
        m_Answers.pop_front();
        if ((queued == IDOK) != yesNo) answer = queued;
    }
    m_Out << "{\"event\":\"msgbox\",\"owner\":\"" << (owner != nullptr ? "game" : "none")
          << "\",\"caption\":" << JsonString(caption == nullptr ? "" : caption)
          << ",\"text\":" << JsonString(text == nullptr ? "" : text) << ",\"style\":" << style
          << ",\"answer\":\"" << AnswerName(answer) << "\"}\n";
    return answer;
}

void HeadlessHost::OnSleep(DWORD milliseconds) {
    m_Out << "{\"event\":\"sleep\",\"ms\":" << milliseconds << "}\n";
}

bool HeadlessHost::OpenAddress(const char* address) {
    m_Out << "{\"event\":\"shell\",\"verb\":\"open\",\"file\":" << JsonString(address) << "}\n";
    return true;
}

// A reader that has gone or a full device ends the run through the close
// path, so that the game still saves.
bool HeadlessHost::OutputWorks() {
    if (m_Out || m_OutputLost) return !m_OutputLost;
    m_OutputLost = true;
    m_Failed = true;
    ReportError("the output cannot be written; the run is closed");
    return false;
}

bool HeadlessHost::NextCommand(ScriptCommand* command) {
    std::string fault;
    if (m_Reader->Next(command, &fault)) return true;
    if (m_Script.Problem().Result != FileRead::Done) fault = ReadingFault(m_Script.Problem());
    if (fault.empty()) return false;
    ReportError(fault);
    m_Failed = true;
    m_FailCode = EXIT_USAGE;
    return false;
}

bool HeadlessHost::WaitForInput() {
    ScriptCommand command;
    while (OutputWorks() && NextCommand(&command))
        if (Run(command)) return true;
    if (m_Closed) return false;
    m_Closed = true;
    RequestClose();
    return true;
}

bool HeadlessHost::Run(const ScriptCommand& command) {
    HWND top = TopWindow();
    switch (command.Op) {
    case ScriptOp::Down: return Stylus({StylusAction::Down}, command);
    case ScriptOp::Move: return Stylus({StylusAction::Move}, command);
    case ScriptOp::Up: return Stylus({StylusAction::Up}, command);
    case ScriptOp::Tap: return Stylus({StylusAction::Down, StylusAction::Up}, command);
    case ScriptOp::Key: QueueKey(command.Key, command.Char); return true;
    case ScriptOp::Menu:
        if (top == nullptr || top->MenuBar.empty()) return false;
        // As a pick from the popup, which closes it first.
        CloseMenuPopup();
        return PostMessage(top, WM_COMMAND, MAKEWPARAM(command.X, 0), 0);
    case ScriptOp::Answer: m_Answers.push_back(command.Answer); return false;
    case ScriptOp::Size: {
        HWND game = GetMainWindow() != nullptr ? GetMainWindow() : top;
        RECT rect;
        if (!GetWindowRect(game, &rect)) return false;
        return MoveWindow(game, rect.left, rect.top, command.X, command.Y, TRUE);
    }
    case ScriptOp::Rotate: QueueRotate(); return true;
    case ScriptOp::Dump:
        if (ProgramStateLine() != nullptr) m_Out << ProgramStateLine()() << "\n";
        return false;
    case ScriptOp::Shot: Shot(command); return false;
    case ScriptOp::Close:
        m_Closed = true;
        RequestClose();
        return true;
    }
    return false;
}

// A shot with a frame count waits until that frame reaches the screen, so a
// script can show a move part-way through its animation.
void HeadlessHost::Shot(const ScriptCommand& command) {
    if (command.Frame < 0 || command.Frame == FramesComposed()) return WriteShot(command);
    if (command.Frame > FramesComposed()) return m_ArmedShots.push_back(command);
    ScriptFault(command.Line) << "frame " << command.Frame << " has passed\n";
    m_Failed = true;
}

void HeadlessHost::ScreenChanged() {
    auto due = [](const ScriptCommand& shot) { return shot.Frame == FramesComposed(); };
    for (const ScriptCommand& shot : m_ArmedShots)
        if (due(shot)) WriteShot(shot);
    std::erase_if(m_ArmedShots, due);
}

int HeadlessHost::Close(int code) {
    for (const ScriptCommand& shot : m_ArmedShots) {
        ScriptFault(shot.Line) << "frame " << shot.Frame << " never came (the run ended at frame "
                               << FramesComposed() << ")\n";
        m_Failed = true;
    }
    m_ArmedShots.clear();
    if (m_Failed && code == 0) code = m_FailCode;
    m_Out << "{\"event\":\"exit\",\"code\":" << code << "}\n" << std::flush;
    if (!OutputWorks() && code == 0) code = 1;
    return code;
}

void HeadlessHost::WriteShot(const ScriptCommand& command) {
    if (WritePng(command.File.c_str(), BitmapPixels(ComposeScreen()))) return;
    ScriptFault(command.Line) << "cannot write '" << Printable(command.File) << "'\n";
    m_Failed = true;
}
