"""The end-to-end tests' command line and fixtures.

Run inside tests/wine/with-wine, for example:
    BLINKORA_WINE_TEMPLATE=build/win64/wine-template tests/wine/with-wine \\
        pytest-3 tests/e2e/test_spine.py --exe=build/win64/Blinkora.exe --arch=x86_64 \\
        --helpers=build/win64/e2e-helpers.json
The build under test (i686 or x86_64) and the Wine that runs it are
parameters, so that each build runs the same tests.
"""

import json
import os
import pathlib
import re

import pytest

import blinkora as b

REPOSITORY = pathlib.Path(__file__).resolve().parents[2]


def pytest_addoption(parser):
    parser.addoption("--exe", required=True, help="the Blinkora.exe under test")
    parser.addoption("--arch", required=True, choices=["i686", "x86_64"],
                     help="the build the exe and the helpers come from")
    parser.addoption("--nsi", help="the build's installer script, with the version in it")
    parser.addoption("--wine", default=os.environ.get("BLINKORA_WINE"),
                     help="the Wine loader (default: $BLINKORA_WINE, set by with-wine)")
    parser.addoption("--wineserver", default=os.environ.get("WINESERVER"),
                     help="its server (default: $WINESERVER, set by with-wine)")
    parser.addoption("--helpers", help="the build's e2e-helpers.json: the path of each helper "
                     "(programs and the planted DLL) by its name in tests/CMakeLists.txt")
    parser.addoption("--shots", default=str(REPOSITORY / "build" / "e2e-output"),
                     help="the folder for screenshots (default: build/e2e-output)")


def option(request, name):
    value = request.config.getoption(name)
    if not value:
        pytest.fail(f"--{name.replace('_', '-')} is needed")
    return value


def option_fixture(name):
    """A fixture whose value is the option of that name, which the test needs."""
    return pytest.fixture(lambda request: option(request, name))


def helpers(config):
    """The helpers' paths by name; none without --helpers."""
    path = config.getoption("helpers")
    return json.loads(pathlib.Path(path).read_text()) if path else {}


def helper_fixture(name):
    """A fixture whose value is the path of the helper of that name, which the test needs."""

    def fixture(request):
        path = helpers(request.config).get(name)
        if not path:
            pytest.fail(f"--helpers is needed, naming the helper {name}")
        return path

    return pytest.fixture(fixture)


arch = option_fixture("arch")
nsi = option_fixture("nsi")
foreground_exe = helper_fixture("foreground")
shell_restart_exe = helper_fixture("shell_restart")
dpi_changed_exe = helper_fixture("dpi_changed")
text_extent_exe = helper_fixture("text_extent")
fullscreen_exe = helper_fixture("fullscreen")
alerts_exe = helper_fixture("alerts")
session_exe = helper_fixture("session")
read_only_key_exe = helper_fixture("read_only_key")
planted_dll = helper_fixture("planted_dll")


@pytest.fixture
def exe(request):
    return os.path.abspath(option(request, "exe"))


@pytest.fixture
def wine(request):
    return b.Wine(option(request, "wine"), option(request, "wineserver"),
                  helpers(request.config).get("window_states"))


@pytest.fixture
def registry(wine):
    return b.Registry(wine)


@pytest.fixture
def screen():
    return b.screen()


@pytest.fixture
def shots(request):
    """Where a test leaves screenshots for a human to look at."""
    path = pathlib.Path(option(request, "shots"))
    path.mkdir(parents=True, exist_ok=True)
    return path


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    """A failed test, or one whose fixture failed, leaves what the screen
    showed and what the prefix's processes were doing, so that a failure
    seen once can be understood."""
    outcome = yield
    report = outcome.get_result()
    if report.when not in ("setup", "call") or not report.failed:
        return
    # A program the test ran took it as the failure went through; one that
    # a fixture runs is still there.
    evidence = (getattr(call.excinfo.value, "evidence", None)
                or b.Evidence(item.funcargs.get("wine")))
    if evidence.screen is not None:
        shots = pathlib.Path(item.config.getoption("shots"))
        shots.mkdir(parents=True, exist_ok=True)
        name = re.sub(r"[^\w.-]+", "-", item.name)
        evidence.screen.save(shots / f"failed-{name}.png")
    report.sections.append(("the visible windows", evidence.windows))
    report.sections.append(("the windows as the system knows them", evidence.window_states))
    report.sections.append(("the prefix's processes", evidence.processes))
