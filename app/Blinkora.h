#pragma once

// The program's entry: names the application, creates the main form and
// runs the message loop until the program quits.
void Blinkora();
