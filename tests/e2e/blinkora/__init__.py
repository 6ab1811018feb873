"""Helpers for end-to-end tests of the real program under Wine and Xvfb.

pytest runs them inside tests/wine/with-wine, which gives a display and a
fresh prefix; conftest.py turns its command line into fixtures. A module
for each job: the Wine session (session), the registry (registry), the
display with its windows, screenshots, keyboard and mouse (display), the
program and the helper programs beside it (program), and waiting (wait).
Each name is also here, for `import blinkora as b`.
"""

from .display import (TRAY_TITLE, CharacterKeys, Screen, Screenshot, WindowLog,  # noqa: F401
                      check_column_dark_pixels, click, geometry, icon_colours, key, move_mouse,
                      pointer, screen, search_windows, tray_windows, type_text, visible_windows,
                      wait_drawn, window_list, window_name)
from .program import (SETTINGS_TITLE, Evidence, Probe, Program, preview_panel_line,  # noqa: F401
                      settings_read, toggle_start_with_windows)
from .registry import RUN_KEY, SAVED_DEFAULTS, SETTINGS_KEY, Registry  # noqa: F401
from .session import Wine, prefix_processes, running_copies  # noqa: F401
from .wait import wait_for  # noqa: F401
