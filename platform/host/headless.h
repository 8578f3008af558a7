#pragma once
// The headless host: input from a checked script, JSON Lines on an output
// stream, message boxes answered at once, Sleep logged and skipped.

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "platform/host/script.h"
#include "platform/ui/window.h"

class HeadlessHost : public UiHost {
public:
    HeadlessHost(std::vector<ScriptCommand> commands, std::ostream& out);
    ~HeadlessHost() override;

    bool WaitForInput() override;
    bool OpenAddress(const char* address) override;
    void ScreenChanged() override;
    // False when the output could not be written, which it then reports.
    bool PrintExit(int code);
    // At the end of the run: names each shot whose frame never came; true when
    // the run failed (a shot not written).
    bool Finish();

private:
    static int AnswerMessageBox(HWND owner, const char* text, const char* caption, UINT style);
    static void LogSleep(DWORD milliseconds);
    // Runs one command; true when it queued input or a close.
    bool Run(const ScriptCommand& command);
    // False once the output has failed; the first time, says so on stderr.
    bool OutputWorks();
    void Shot(const ScriptCommand& command);
    void WriteShot(const ScriptCommand& command);

    std::vector<ScriptCommand> m_Commands;
    size_t m_Next = 0;
    bool m_Closed = false;
    bool m_Failed = false;
    bool m_OutputLost = false;
    std::deque<int> m_Answers;
    std::vector<ScriptCommand> m_ArmedShots;  // shots waiting for their frame
    std::ostream& m_Out;
};

std::string JsonString(const std::string& text);
