"""The release as Windows and the package managers take it, from a clone
whose ./package has run (the one release_reproducible leaves).

Signed with a throwaway certificate authority made here, and time-stamped by
a time-stamp server of its own on this machine, every exe and DLL that goes
out verifies against them: both programs, both installers, the uninstaller
that each installer carries and the NSIS plug-ins that both unpack. The
manifests for winget and Scoop, of the unsigned release and of the signed
one, carry the sums in its SHA256SUMS and name both architectures."""

import hashlib
import http.server
import json
import lzma
import os
import re
import shutil
import struct
import subprocess
import threading
import zipfile
from pathlib import Path

import pytest
import yaml

ARCHITECTURES = {"x64": "64bit", "x86": "32bit"}
PASSWORD = "throwaway password"


def run(*args, **kwargs):
    done = subprocess.run(args, text=True, capture_output=True, **kwargs)
    assert done.returncode == 0, f"{args[0]} failed:\n{done.stdout}{done.stderr}"
    return done.stdout


@pytest.fixture(scope="session")
def clone(request):
    return Path(request.config.getoption("--clone")).resolve()


@pytest.fixture(scope="session")
def unsigned(clone, tmp_path_factory):
    """The release as ./package made it, kept before a signed one replaces it."""
    dist = tmp_path_factory.mktemp("unsigned") / "dist"
    shutil.copytree(clone / "build" / "dist", dist)
    return dist


CA_EXTENSIONS = "basicConstraints=critical,CA:true\nkeyUsage=critical,keyCertSign,cRLSign\n"
SIGNER_EXTENSIONS = "keyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n"
TSA_EXTENSIONS = "keyUsage=critical,digitalSignature\nextendedKeyUsage=critical,timeStamping\n"
TSA_CONFIG = """[tsa]
default_tsa = here
[here]
serial = {folder}/tsa-serial
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256
ess_cert_id_alg = sha256
ess_cert_id_chain = no
"""


@pytest.fixture(scope="session")
def keys(tmp_path_factory):
    """A certificate authority, a code-signing certificate in a PFX with a
    password, and a time-stamping certificate, all issued by that authority."""
    folder = tmp_path_factory.mktemp("keys")

    def issue(name, extensions, issuer=None):
        (folder / f"{name}.ext").write_text(extensions)
        run("openssl", "req", "-new", "-newkey", "rsa:2048", "-nodes", "-subj",
            f"/CN=Blinkora test {name}", "-keyout", folder / f"{name}.key",
            "-out", folder / f"{name}.csr")
        signer = ["-signkey", folder / f"{name}.key"] if issuer is None else \
            ["-CA", folder / f"{issuer}.pem", "-CAkey", folder / f"{issuer}.key",
             "-CAcreateserial"]
        run("openssl", "x509", "-req", "-in", folder / f"{name}.csr", *signer, "-days", "2",
            "-sha256", "-extfile", folder / f"{name}.ext", "-out", folder / f"{name}.pem")

    issue("ca", CA_EXTENSIONS)
    issue("signer", SIGNER_EXTENSIONS, "ca")
    issue("tsa", TSA_EXTENSIONS, "ca")
    run("openssl", "pkcs12", "-export", "-inkey", folder / "signer.key",
        "-in", folder / "signer.pem", "-certfile", folder / "ca.pem",
        "-passout", "env:PASSWORD", "-out", folder / "signer.pfx",
        env={**os.environ, "PASSWORD": PASSWORD})
    (folder / "tsa-serial").write_text("01\n")
    (folder / "tsa.cnf").write_text(TSA_CONFIG.format(folder=folder))
    return folder


@pytest.fixture(scope="session")
def time_stamp_server(keys):
    """An RFC 3161 server on this machine that answers with openssl ts."""

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_POST(self):
            query = keys / "query.tsq"
            query.write_bytes(self.rfile.read(int(self.headers["Content-Length"])))
            answer = subprocess.run(
                ["openssl", "ts", "-reply", "-config", keys / "tsa.cnf", "-queryfile", query,
                 "-signer", keys / "tsa.pem", "-inkey", keys / "tsa.key", "-chain",
                 keys / "ca.pem"], capture_output=True)
            self.send_response(200 if answer.returncode == 0 else 500)
            self.send_header("Content-Type", "application/timestamp-reply")
            self.send_header("Content-Length", str(len(answer.stdout)))
            self.end_headers()
            self.wfile.write(answer.stdout)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    yield f"http://127.0.0.1:{server.server_address[1]}/"
    server.shutdown()
    thread.join()


@pytest.fixture(scope="session")
def signed(clone, unsigned, keys, time_stamp_server, tmp_path_factory):
    """The release signed and time-stamped by ./package, from the same builds."""
    run(clone / "package", "--sign", keys / "signer.pfx", "--timestamp", time_stamp_server,
        env={**os.environ, "BLINKORA_SIGN_PASSWORD": PASSWORD})
    dist = tmp_path_factory.mktemp("signed") / "dist"
    shutil.copytree(clone / "build" / "dist", dist)
    # The clone as it was, for a run of these tests again.
    shutil.rmtree(clone / "build" / "dist")
    shutil.copytree(unsigned, clone / "build" / "dist")
    return dist


def nsis_blocks(data):
    """The data blocks an NSIS installer or uninstaller carries (its header,
    its plug-ins, the files it installs, its uninstaller), from its one LZMA
    stream."""
    at = data.index(b"\xef\xbe\xad\xdeNullsoftInst") - 4
    length = struct.unpack_from("<I", data, at + 24)[0]
    # The first header, the stream, then two CRCs.
    stream = data[at + 28:at + length - 8]
    props, dict_size = struct.unpack_from("<BI", stream)
    lzma1 = {"id": lzma.FILTER_LZMA1, "dict_size": dict_size,
             "lc": props % 9, "lp": props // 9 % 5, "pb": props // 45}
    plain = lzma.LZMADecompressor(lzma.FORMAT_RAW, filters=[lzma1]).decompress(stream[5:])
    blocks, at = [], 0
    while at < len(plain):
        size = struct.unpack_from("<I", plain, at)[0] & 0x7FFFFFFF
        blocks.append(plain[at + 4:at + 4 + size])
        at += 4 + size
    return blocks


def data_directory(data, index):
    """(address, size) of a PE file's data directory of that index, after the
    optional header's fixed part (96 bytes in PE32, 112 in PE32+)."""
    optional = struct.unpack_from("<I", data, 0x3C)[0] + 24
    fixed = 112 if struct.unpack_from("<H", data, optional)[0] == 0x20B else 96
    return struct.unpack_from("<II", data, optional + fixed + 8 * index)


def dll_name(data):
    """The name a DLL gives itself in its export directory (the first data
    directory), or None for a PE file that exports nothing (an exe)."""
    exports, _ = data_directory(data, 0)
    if not exports:
        return None
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    section_table = pe + 24 + optional_size

    def offset(address):
        for at in range(section_table, section_table + 40 * sections, 40):
            size, start, _, raw = struct.unpack_from("<IIII", data, at + 8)
            if start <= address < start + size:
                return address - start + raw
        raise ValueError(f"address {address:#x} in no section")

    name = offset(struct.unpack_from("<I", data, offset(exports) + 12)[0])
    return data[name:data.index(b"\0", name)].decode()


def plugins(blocks):
    """The plug-in DLLs among an installer's blocks, by name."""
    named = ((dll_name(b), b) for b in blocks if b.startswith(b"MZ"))
    return {name: b for name, b in named if name}


def shipped_exes(dist, where, uninstallers=True):
    """Every exe the release ships, by name, saved in where: the programs in
    the zip, the installers and the uninstaller that each installer writes.
    Only a signed installer carries its uninstaller whole; an unsigned one
    has NSIS make it at install time."""
    version = re.search(r"Blinkora-(.*)-portable\.zip", " ".join(os.listdir(dist))).group(1)
    exes = {}
    with zipfile.ZipFile(dist / f"Blinkora-{version}-portable.zip") as portable:
        for arch in ARCHITECTURES:
            exes[f"{arch} program"] = portable.read(
                f"Blinkora-{version}/Blinkora-{arch}/Blinkora.exe")
    for arch in ARCHITECTURES:
        installer = dist / f"Blinkora-{version}-setup-{arch}.exe"
        exes[f"{arch} installer"] = installer.read_bytes()
        whole = [b for b in nsis_blocks(exes[f"{arch} installer"])
                 if b.startswith(b"MZ") and b"NullsoftInst" in b]
        if uninstallers:
            assert len(whole) == 1, f"{installer.name} carries no whole uninstaller"
            exes[f"{arch} uninstaller"] = whole[0]
        else:
            assert not whole, f"{installer.name} carries a whole uninstaller"
    paths = {}
    for name, data in exes.items():
        paths[name] = where / (name.replace(" ", "-") + ".exe")
        paths[name].write_bytes(data)
    return paths


def shipped_plugins(exes, where):
    """The plug-in DLLs that each installer and uninstaller unpacks, saved in
    where, by the exe that carries them and their own name."""
    paths = {}
    for arch in ARCHITECTURES:
        for carrier in (f"{arch} installer", f"{arch} uninstaller"):
            exe = exes[carrier]
            carried = plugins(nsis_blocks(exe.read_bytes()))
            assert carried, f"the {carrier} carries no plug-in"
            for name, data in carried.items():
                paths[f"{carrier}'s {name}"] = where / f"{exe.stem}-{name}"
                paths[f"{carrier}'s {name}"].write_bytes(data)
    return paths


def test_signed_and_time_stamped(signed, keys, tmp_path):
    exes = shipped_exes(signed, tmp_path)
    assert len(exes) == 6
    files = {**exes, **shipped_plugins(exes, tmp_path)}
    for name, exe in files.items():
        checked = subprocess.run(
            ["osslsigncode", "verify", "-CAfile", keys / "ca.pem", "-TSA-CAfile",
             keys / "ca.pem", "-in", exe], text=True, capture_output=True)
        report = checked.stdout + checked.stderr
        assert checked.returncode == 0, f"the {name} does not verify:\n{report}"
        assert re.search(r"Message digest algorithm\s*:\s*SHA256", report, re.I), \
            f"the {name} is not signed with SHA-256 digests:\n{report}"
        assert "Blinkora test tsa" in report, f"the {name} has no time stamp:\n{report}"


def test_unsigned_release_carries_no_signature(unsigned, tmp_path):
    for name, exe in shipped_exes(unsigned, tmp_path, uninstallers=False).items():
        # The certificate table: the fifth data directory.
        table = data_directory(exe.read_bytes(), 4)
        assert table == (0, 0), f"the unsigned {name} has a certificate table"


def sums(dist):
    """SHA256SUMS, by file name, checked against the files themselves."""
    lines = (dist / "SHA256SUMS").read_text().splitlines()
    listed = {name: digest for digest, name in (line.split() for line in lines)}
    assert listed == {p.name: hashlib.sha256(p.read_bytes()).hexdigest()
                      for p in dist.iterdir() if p.suffix in (".exe", ".zip")}
    return listed


@pytest.fixture(params=["unsigned", "signed"])
def release(request):
    return request.getfixturevalue(request.param)


def test_winget_manifests(release, clone):
    listed = sums(release)
    folder = release / "winget"
    files = {p.name: yaml.safe_load(p.read_text()) for p in folder.glob("*.yaml")}
    package = "Quillmere.Blinkora"
    assert set(files) == {f"{package}.yaml", f"{package}.installer.yaml",
                          f"{package}.locale.en-US.yaml"}
    version = files[f"{package}.yaml"]["PackageVersion"]
    kinds = {name: m["ManifestType"] for name, m in files.items()}
    assert sorted(kinds.values()) == ["defaultLocale", "installer", "version"]
    for name, manifest in files.items():
        assert manifest["PackageIdentifier"] == package, name
        assert manifest["PackageVersion"] == version, name
        assert re.fullmatch(r"1\.\d+\.0", manifest["ManifestVersion"]), name

    installer = files[f"{package}.installer.yaml"]
    assert installer["InstallerType"] == "nullsoft"
    assert installer["Scope"] == "user"
    assert installer["InstallerSwitches"]["Silent"] == "/S"
    # The name of the key the installer writes for Apps & features.
    nsi = (clone / "installer" / "Blinkora.nsi").read_text()
    key = re.search(r'!define UNINSTALL_KEY ".*\\Uninstall\\(.*)"', nsi).group(1)
    assert installer["ProductCode"] == key
    by_arch = {i["Architecture"]: i for i in installer["Installers"]}
    assert set(by_arch) == set(ARCHITECTURES)
    for arch, entry in by_arch.items():
        name = f"Blinkora-{version}-setup-{arch}.exe"
        assert entry["InstallerSha256"].lower() == listed[name], arch
        assert entry["InstallerUrl"].endswith(f"/v{version}/{name}"), arch

    locale = files[f"{package}.locale.en-US.yaml"]
    for field in ("Publisher", "PackageName", "License", "ShortDescription"):
        assert locale.get(field), f"no {field}"


def test_scoop_manifest(release):
    listed = sums(release)
    manifest = json.loads((release / "blinkora.json").read_text())
    version = manifest["version"]
    name = f"Blinkora-{version}-portable.zip"
    assert manifest["hash"] == listed[name]
    assert manifest["url"].endswith(f"/v{version}/{name}")
    for field in ("description", "homepage", "license"):
        assert manifest.get(field), f"no {field}"
    assert set(manifest["architecture"]) == set(ARCHITECTURES.values())
    # What Scoop takes from the zip is the exe of the right architecture.
    with zipfile.ZipFile(release / name) as portable:
        files = set(portable.namelist())
    for arch, bits in ARCHITECTURES.items():
        folder = manifest["architecture"][bits]["extract_dir"]
        assert folder == f"Blinkora-{version}/Blinkora-{arch}"
        assert f"{folder}/{manifest['bin']}" in files, arch
        for exe, _ in manifest["shortcuts"]:
            assert f"{folder}/{exe}" in files, arch

    assert manifest["checkver"]
    update = manifest["autoupdate"]
    assert update["url"] == manifest["url"].replace(version, "$version")
    assert update["hash"]["url"] == "$baseurl/SHA256SUMS"
    line = f"{listed[name]}  {name}"
    assert re.search(update["hash"]["regex"].replace("$basename", re.escape(name)),
                     line).group(1) == listed[name]
    for arch, bits in ARCHITECTURES.items():
        assert update["architecture"][bits]["extract_dir"] == f"Blinkora-$version/Blinkora-{arch}"
