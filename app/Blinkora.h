#pragma once

// Held by the running copy of the program for the user's session.
inline constexpr const char* InstanceName = "Local\\Quillmere.Blinkora";
// The application's title, which names the running copy's window.
inline constexpr const char* Title = "Blinkora";

// The program's entry: names the application, creates the main form and
// runs the message loop until the program quits. A second start in the same
// session shows the running copy's pop-up instead and returns at once.
void Blinkora();
