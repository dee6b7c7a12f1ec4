"""What a process holds and what it is doing, read from /proc, the X server
and gdb: the soak's samples and the report of a program that does not answer."""
import os
import shutil
import subprocess


def sample(pid):
    """(resident kB, open descriptors, threads) of a live process; None once
    it has ended."""
    try:
        with open("/proc/%d/status" % pid) as status:
            fields = dict(line.split(":", 1) for line in status if ":" in line)
        descriptors = len(os.listdir("/proc/%d/fd" % pid))
    except OSError:
        return None
    if fields.get("State", "").strip().startswith("Z") or "VmRSS" not in fields:
        return None
    return int(fields["VmRSS"].split()[0]), descriptors, int(fields["Threads"])


def report(pid, recent, picture):
    """What the program PID was doing, as lines: the last inputs (RECENT),
    the windows on the screen and a picture of it, written to PICTURE, the
    state of each thread and, where gdb is, their stacks."""
    lines = ["The last inputs:"] + ["  " + line for line in recent]
    if subprocess.run(["import", "-window", "root", picture], stderr=subprocess.DEVNULL).returncode == 0:
        lines.append("The screen: " + picture)
    tree = subprocess.run(["xwininfo", "-root", "-tree"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          text=True).stdout
    lines += ["The named windows:"] + [line for line in tree.splitlines() if '"' in line]
    lines.append("Its threads (id, state, waiting in):")
    tasks = "/proc/%d/task" % pid
    for task in sorted(os.listdir(tasks)) if os.path.isdir(tasks) else []:
        state = read_proc("%s/%s/stat" % (tasks, task)).split(") ")[-1][:1]
        lines.append("  %s %s %s" % (task, state, read_proc("%s/%s/wchan" % (tasks, task))))
    status = read_proc("/proc/%d/status" % pid).splitlines()
    lines.append("Its status: " + " ".join(line.replace("\t", "") for line in status
                                            if line.split(":")[0] in ("State", "Threads", "VmRSS")))
    if shutil.which("gdb"):
        try:
            stacks = subprocess.run(["gdb", "-batch", "-nx", "-p", str(pid), "-ex", "thread apply all bt"],
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                    timeout=120).stdout
        except subprocess.TimeoutExpired:
            stacks = "gdb did not answer within 120 s"
        # The frames, and why there are none when gdb could not attach.
        lines += ["Its stacks:"] + [line for line in stacks.splitlines()
                                    if line.startswith(("#", "Thread", "gdb", "ptrace", "warning: process"))]
    return lines


def read_proc(path):
    try:
        with open(path) as f:
            return f.read().strip()
    except OSError:
        return "?"
