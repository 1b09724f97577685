"""The toolkit's contract against the Win32 backend: contract.exe runs the same cases as the
headless and GTK runs, here under Wine at 96 and 144 DPI. Cases that Windows under Wine cannot
keep are named as unsupported in the output, never passed by."""
import os
import subprocess
import tempfile

import harness


def contract_scenario(session, dpi):
    harness.set_dpi(session, dpi)
    env = dict(session.env, CONTRACT_DPI=str(dpi))
    # Through files, not pipes: Wine's background processes would hold a pipe open.
    with tempfile.TemporaryFile() as output:
        result = subprocess.run(["wine", os.path.join(session.build_dir, "contract.exe")], env=env, stdout=output,
                                stderr=subprocess.DEVNULL, timeout=120)
        output.seek(0)
        text = output.read().decode("utf-8", errors="replace").replace("\r\n", "\n")
    for line in text.splitlines():
        if line.startswith("UNSUPPORTED"):
            print(f"    {line}", flush=True)
    summary = [line for line in text.splitlines() if line.startswith("contract win32:")]
    assert summary, f"contract.exe printed no summary (status {result.returncode}):\n{text}"
    failures = [line for line in text.splitlines() if line.startswith("FAIL") or line.startswith("     ")]
    assert result.returncode == 0 and not failures, "\n".join(failures) or f"status {result.returncode}"


SCENARIOS = [
    ("toolkit contract [win32, 96 dpi]", contract_scenario, dict(dpi=96)),
    ("toolkit contract [win32, 144 dpi]", contract_scenario, dict(dpi=144)),
]
