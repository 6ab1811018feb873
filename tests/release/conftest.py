def pytest_addoption(parser):
    parser.addoption("--clone", required=True,
                     help="a clone whose ./package has run, with its builds and build/dist")
