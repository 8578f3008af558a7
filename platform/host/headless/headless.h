#pragma once
// The headless host: input from a checked script, read a command at a time
// as the run goes, JSON Lines on an output stream, message boxes answered at
// once, Sleep logged and skipped.

#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/host/headless/script.h"
#include "platform/host/host.h"

class HeadlessHost : public Host {
public:
    // The script is read from scriptPath (empty: standard input), checked
    // whole when the host opens; the output goes to out.
    HeadlessHost(std::string scriptPath, std::ostream& out);

    int Open(std::string* error) override;
    bool WaitForInput() override;
    // The script never waits: the next command that queues input runs, so
    // that idle work takes a piece between two such commands.
    void TakeInput() override { WaitForInput(); }
    bool OpenAddress(const char* address) override;
    void ScreenChanged() override;
    int OnMessageBox(HWND owner, const char* text, const char* caption, UINT style) override;
    void OnSleep(DWORD milliseconds) override;
    // Only shots look at the screen; ZOLT_EVERY_FRAME set makes every frame's
    // pixels as a window host does (tests compare the two).
    bool PaintsOnDemand() const override { return m_PaintsOnDemand; }
    // Names each shot whose frame never came and prints the exit; a shot not
    // written or output that failed fails the run.
    int Close(int code) override;

private:
    // Runs one command; true when it queued input or a close.
    bool Run(const ScriptCommand& command);
    // False once the output has failed; the first time, says so on stderr.
    bool OutputWorks();
    void Shot(const ScriptCommand& command);
    void WriteShot(const ScriptCommand& command);

    // The next command of the script, or false at its end; a fault there
    // (the file changed since it was checked) fails the run.
    bool NextCommand(ScriptCommand* command);
    // Why the script cannot be read, as a line says it.
    std::string ReadingFault(const FileReading& reading) const;

    std::string m_ScriptPath;
    TextReplay m_Script;
    std::optional<ScriptReader> m_Reader;
    int m_FailCode = 1;
    bool m_Closed = false;
    bool m_Failed = false;
    bool m_OutputLost = false;
    bool m_PaintsOnDemand;
    std::deque<int> m_Answers;
    std::vector<ScriptCommand> m_ArmedShots;  // shots waiting for their frame
    std::ostream& m_Out;
};
