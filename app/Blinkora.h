#pragma once

// Held by the running copy of the program for the user's session.
inline constexpr const char* InstanceName = "Local\\Quillmere.Blinkora";
// The application's title, which names the running copy's window.
inline constexpr const char* Title = "Blinkora";

// How a start ends beside 0: a copy runs but did not take the command it
// was handed; the command line was not one the program knows.
inline constexpr int ExitCommandNotTaken = 1;
inline constexpr int ExitUnknownOption = 2;

// The program's entry: names the application, creates the main form and
// runs the message loop until the program quits. A second start in the same
// session shows the running copy's pop-up instead, or hands it the command
// of its command line, and returns at once. Answers the process's exit code.
int Blinkora();
