#!/usr/bin/env python3
"""petaltown-server beside nginx on loopback, with equal resources.

Both servers are pinned with taskset to the same four cores (nginx with four workers, serving the server's own
answer bytes as a static file); wrk runs on four other cores. Prints requests per second, p50 and p99 of each and
their ratio, for: an authenticated fetch of a 1 KB document at 64 and at 512 keep-alive connections (with the
accept-queue overflows and errors counted), 2 KB document uploads at 64 connections (every answer checked for the
acknowledgement, and every account's document read back afterwards), a normal client's requests while 2,000
idle and 200 slow sockets are open, and small fetches beside eight connections looping over a fetch of fourteen
1 MB documents (an account holds at most 16 MB of documents).

    bench/server_side_by_side.py PATH/TO/petaltown-server [--seconds N]
"""

import http.client
import json
import os
import re
import secrets
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

SERVER_CPUS = "0-3"
CATEGORIES = ["Animal", "AreaProduct", "Consumables", "Contents", "Currency", "DeliveryOrder", "Facility",
              "Preferences", "Staff", "Store", "User", "Visitor", "World", "Social"]
WRK_CPUS = "4-7"
HERE = os.path.dirname(os.path.abspath(__file__))


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def listen_overflows():
    with open("/proc/net/netstat") as f:
        lines = f.read().splitlines()
    for names, values in zip(lines[::2], lines[1::2]):
        if names.startswith("TcpExt:"):
            table = dict(zip(names.split()[1:], values.split()[1:]))
            return int(table.get("ListenOverflows", 0))
    return 0


def api(port, method, path, body=None, token=None):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    headers = {"Content-Type": "application/json"}
    if token:
        headers["Authorization"] = "Bearer " + token
    connection.request(method, "/api/v1" + path, body=body, headers=headers)
    raw = connection.getresponse().read()
    connection.close()
    return raw


def sign_up(port, nickname):
    body = json.dumps({"uuid": "bench-" + secrets.token_hex(8), "nickname": nickname, "deviceType": "bench",
                       "deviceId": "bench", "osType": "Linux", "credential": secrets.token_hex(32)})
    answer = json.loads(api(port, "POST", "/auth/signup", body))
    assert answer["code"] == 1, answer
    return answer["data"]["accessToken"]


def to_ms(text):
    value, unit = re.match(r"([\d.]+)(\w+)", text).groups()
    return float(value) * {"us": 0.001, "ms": 1.0, "s": 1000.0, "m": 60000.0}[unit]


def wrk(url, connections, seconds, headers=(), script=None, env=None, threads=4):
    command = ["taskset", "-c", WRK_CPUS, "wrk", "-t%d" % threads, "-c%d" % connections, "-d%ds" % seconds,
               "--latency", "--timeout", "10s"]
    for header in headers:
        command += ["-H", header]
    if script:
        command += ["-s", script]
    out = subprocess.run(command + [url], capture_output=True, text=True, env=env, timeout=seconds + 60).stdout
    result = {"rps": float(re.search(r"Requests/sec:\s+([\d.]+)", out).group(1)),
              "p50": to_ms(re.search(r"\s50%\s+(\S+)", out).group(1)),
              "p99": to_ms(re.search(r"\s99%\s+(\S+)", out).group(1)),
              "errors": 0, "out": out}
    socket_errors = re.search(r"Socket errors: connect (\d+), read (\d+), write (\d+), timeout (\d+)", out)
    if socket_errors:
        result["errors"] += sum(int(n) for n in socket_errors.groups())
    non2xx = re.search(r"Non-2xx or 3xx responses: (\d+)", out)
    if non2xx:
        result["errors"] += int(non2xx.group(1))
    return result


def start_server(exe, folder):
    settings = os.path.join(folder, "server.json")
    with open(settings, "w") as f:
        # Everything comes from one loopback address here, so the per-address cap is lifted for the run.
        settings_json = {"maxConnectionsPerPeer": 10000, "credentialIterations": 1000}
        # The thread counts stay the server's own unless PT_NETWORK or PT_WORKERS say otherwise.
        for key, variable in (("networkThreads", "PT_NETWORK"), ("workerThreads", "PT_WORKERS")):
            if os.environ.get(variable):
                settings_json[key] = int(os.environ[variable])
        json.dump(settings_json, f)
    process = subprocess.Popen(["taskset", "-c", SERVER_CPUS, exe, "--port", "0", "--db",
                                os.path.join(folder, "server.db"), "--quiet", "--config", settings],
                               stdout=subprocess.PIPE, text=True)
    line = process.stdout.readline()
    match = re.search(r"listening on http://127\.0\.0\.1:(\d+)", line)
    if not match:
        process.kill()
        sys.exit("petaltown-server did not start: " + line)
    return process, int(match.group(1))


def start_nginx(folder, answer):
    root = os.path.join(folder, "nginx")
    os.makedirs(os.path.join(root, "logs"), exist_ok=True)
    with open(os.path.join(root, "fetch.json"), "wb") as f:
        f.write(answer)
    port = free_port()
    with open(os.path.join(root, "nginx.conf"), "w") as f:
        f.write("""
worker_processes 4;
pid %(root)s/nginx.pid;
error_log %(root)s/logs/error.log;
events { worker_connections 16384; }
http {
    access_log off;
    keepalive_requests 100000000;
    keepalive_timeout 60s;
    client_body_temp_path %(root)s/body;
    proxy_temp_path %(root)s/proxy;
    fastcgi_temp_path %(root)s/fastcgi;
    uwsgi_temp_path %(root)s/uwsgi;
    scgi_temp_path %(root)s/scgi;
    server {
        listen 127.0.0.1:%(port)d backlog=4096;
        location = /fetch {
            default_type "application/json; charset=utf-8";
            alias %(root)s/fetch.json;
        }
    }
}
""" % {"root": root, "port": port})
    process = subprocess.Popen(["taskset", "-c", SERVER_CPUS, "nginx", "-p", root, "-c",
                                os.path.join(root, "nginx.conf"), "-g", "daemon off;"])
    for _ in range(200):
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return process, port
        except OSError:
            time.sleep(0.05)
    process.kill()
    sys.exit("nginx did not start")


def row(name, result):
    return "%-28s %12.0f req/s   p50 %8.3f ms   p99 %8.3f ms   errors %d" % (
        name, result["rps"], result["p50"], result["p99"], result["errors"])


def verdict(ok):
    return "met" if ok else "NOT MET"


def slow_clients_goal(port, token, idle=2000, slow=200, requests=200):
    """Returns the slowest and the median latency (ms) of a normal client's requests among idle and slow sockets."""
    sockets = []
    for i in range(idle + slow):
        s = socket.create_connection(("127.0.0.1", port))
        s.setblocking(False)
        sockets.append(s)
    slow_sockets = sockets[idle:]
    for s in slow_sockets:
        s.send(b"GET /api/v1/auth/timestamp HTTP/1.1\r\nHost: x\r\n")
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    latencies = []
    headers = {"Authorization": "Bearer " + token}
    for i in range(requests):
        if i % 10 == 0:
            for s in slow_sockets:
                try:
                    s.send(b"X")
                except OSError:
                    pass
        start = time.perf_counter()
        try:
            connection.request("GET", "/api/v1/game/data/multiple/fetch?categories=World", headers=headers)
            connection.getresponse().read()
        except OSError:
            # No answer within the client's 10 s: counted as that, and the rest is not waited for.
            latencies.append(float("inf"))
            break
        latencies.append((time.perf_counter() - start) * 1000)
        time.sleep(0.01)
    connection.close()
    for s in sockets:
        s.close()
    latencies.sort()
    return latencies[-1], latencies[len(latencies) // 2]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    exe = os.path.abspath(sys.argv[1])
    seconds = int(sys.argv[sys.argv.index("--seconds") + 1]) if "--seconds" in sys.argv else 10
    for tool in ("wrk", "nginx", "taskset"):
        if not shutil.which(tool):
            sys.exit("server_side_by_side: %s is missing (scripts/install-deps installs it)" % tool)
    folder = tempfile.mkdtemp(prefix="petaltown-side-by-side-")
    # nginx's workers run as an unprivileged user and must read the answer file.
    os.chmod(folder, 0o755)
    server, port = start_server(exe, folder)
    nginx = None
    try:
        token = sign_up(port, "Bench")
        document = json.dumps({"areas": list(range(40)), "note": "p" * 890}, separators=(",", ":"))
        assert len(document) >= 1000
        answer = api(port, "POST", "/game/data/World/info", document, token)
        assert json.loads(answer)["code"] == 1, answer
        fetch_path = "/api/v1/game/data/multiple/fetch?categories=World"
        fetched = api(port, "GET", fetch_path[len("/api/v1"):], token=token)
        nginx, nginx_port = start_nginx(folder, fetched)
        auth = ["Authorization: Bearer " + token]
        server_url = "http://127.0.0.1:%d%s" % (port, fetch_path)
        nginx_url = "http://127.0.0.1:%d/fetch" % nginx_port

        print("petaltown-server and nginx, both on cores %s, wrk on cores %s, %d s per run" %
              (SERVER_CPUS, WRK_CPUS, seconds))
        print()
        print("Authenticated fetch of a %d-byte document (answer %d bytes), 64 connections" %
              (len(document), len(fetched)))
        ours = wrk(server_url, 64, seconds, auth)
        theirs = wrk(nginx_url, 64, seconds)
        ratio = ours["rps"] / theirs["rps"]
        print(row("  petaltown-server", ours))
        print(row("  nginx", theirs))
        print("  ratio %.3f (goal at least 0.5: %s), p99 %.3f ms (goal at most 5 ms: %s)" %
              (ratio, verdict(ratio >= 0.5), ours["p99"], verdict(ours["p99"] <= 5)))

        if os.environ.get("PT_ONLY_FETCH"):
            return
        print()
        print("The same fetch, 512 connections")
        before = listen_overflows()
        ours = wrk(server_url, 512, seconds, auth)
        overflows = listen_overflows() - before
        before = listen_overflows()
        theirs = wrk(nginx_url, 512, seconds)
        nginx_overflows = listen_overflows() - before
        print(row("  petaltown-server", ours) + "   accept-queue overflows %d" % overflows)
        print(row("  nginx", theirs) + "   accept-queue overflows %d" % nginx_overflows)
        print("  ratio %.3f; no overflow and no error: %s; p99 at most 20 ms: %s" %
              (ours["rps"] / theirs["rps"], verdict(overflows == 0 and ours["errors"] == 0),
               verdict(ours["p99"] <= 20)))

        print()
        print("2 KB document uploads, 64 connections (four accounts, one per wrk thread)")
        tokens = [sign_up(port, "Up%d" % i) for i in range(4)]
        env = dict(os.environ, PT_TOKENS=",".join(tokens))
        ours = wrk("http://127.0.0.1:%d/" % port, 64, seconds, script=os.path.join(HERE, "upload.lua"), env=env)
        acked = re.search(r"UPLOADS acked=(\d+) failed=(\d+)", ours["out"])
        acked, failed = (int(acked.group(1)), int(acked.group(2))) if acked else (0, -1)
        present = 0
        for i, each in enumerate(tokens):
            data = json.loads(api(port, "GET", "/game/data/World/info", token=each))["data"]
            present += 1 if data.get("thread") == i + 1 and data.get("version", 0) > 0 else 0
        print(row("  petaltown-server", ours))
        print("  answers acknowledging the write %d, refused %d; accounts whose last upload is stored %d of %d" %
              (acked, failed, present, len(tokens)))
        print("  at least ten times 160 per second: %s; every upload acknowledged and present: %s" %
              (verdict(ours["rps"] >= 1600), verdict(failed == 0 and present == len(tokens))))

        print()
        print("A normal client's fetches while 2,000 idle and 200 slow sockets are open")
        slowest, median = slow_clients_goal(port, token)
        print("  %s: median %.3f ms, slowest %s (goal: each within 100 ms: %s)" %
              ("200 requests" if slowest != float("inf") else "a request unanswered after 10 s", median,
               "%.3f ms" % slowest if slowest != float("inf") else "no answer", verdict(slowest <= 100)))

        print()
        print("Small fetches at 8 connections beside 8 connections looping over a fetch of fourteen 1 MB documents")
        big = sign_up(port, "Big")
        for category in CATEGORIES:
            # One account's documents may take 16 MB together: fourteen of 1 MB fit.
            filler = json.dumps({"fill": "b" * (1024 * 1024 - 64)}, separators=(",", ":"))
            assert json.loads(api(port, "POST", "/game/data/%s/info" % category, filler, big))["code"] == 1
        large_url = "http://127.0.0.1:%d/api/v1/game/data/multiple/fetch?categories=%s" % (port, ",".join(CATEGORIES))
        large = subprocess.Popen(["taskset", "-c", WRK_CPUS, "wrk", "-t2", "-c8", "-d%ds" % (seconds + 2),
                                  "--timeout", "30s", "-H", "Authorization: Bearer " + big, large_url],
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        time.sleep(1)
        small = wrk(server_url, 8, seconds, auth, threads=2)
        large_out = large.communicate(timeout=seconds + 60)[0]
        large_rps = re.search(r"Requests/sec:\s+([\d.]+)", large_out)
        print(row("  small fetches", small))
        print("  large fetches %s per second beside them" % (large_rps.group(1) if large_rps else "?"))
        print("  small fetches' p99 %.3f ms (goal at most 20 ms: %s)" % (small["p99"], verdict(small["p99"] <= 20)))
    finally:
        if nginx:
            nginx.send_signal(signal.SIGQUIT)
            try:
                nginx.wait(timeout=10)
            except subprocess.TimeoutExpired:
                nginx.kill()
        server.send_signal(signal.SIGTERM)
        try:
            server.wait(timeout=10)
        except subprocess.TimeoutExpired:
            server.kill()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
