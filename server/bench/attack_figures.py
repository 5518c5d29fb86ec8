#!/usr/bin/python3
"""Attack figures for tevra-server: resident memory before and after a round
of hostile requests, and the latency another account sees meanwhile.

  attack_figures.py PID PORT ATTACKER_TOKEN VICTIM_TOKEN [ROUNDS]

The attacks are the ones the server refuses cheaply: 2,000 ranges, 100,000
unknown members, 300,000 header lines, a request smuggled behind ambiguous
lengths, 600 event streams from one account, 100,000 bulk ids and a 12.5 MiB
upload to a route that refuses it. While they run, the victim account reads
GET /board one request at a time; its p50 and p99 are printed, then the
server's RSS before, right after and 2 s after the round.
"""
import json
import socket
import sys
import threading
import time

pid, port, attacker, victim = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4]
rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 3


def rss_mib():
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def exchange(data, read=True, timeout=10):
    with socket.create_connection(("127.0.0.1", port), timeout=timeout) as sock:
        try:
            sock.sendall(data)
        except OSError:
            pass
        received = b""
        while read:
            try:
                chunk = sock.recv(65536)
            except OSError:
                break
            if not chunk:
                break
            received += chunk
            if len(received) > 1 << 20:
                break
        return received


def head(method, path, extra=""):
    return (f"{method} {path} HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n{extra}"
            "Connection: close\r\n\r\n")


def ranges():
    spec = ",".join(f"{i}-{i}" for i in range(2000))
    exchange(head("GET", "/api/v1/auth/config", f"Range: bytes={spec}\r\n").encode())


def unknown_members():
    body = '{"email":"a@b.com","password":"12345678"' + "".join(
        f',"{i}":0' for i in range(100000)) + "}"
    exchange((head("POST", "/api/v1/auth/login",
                   f"Content-Type: application/json\r\nContent-Length: {len(body)}\r\n")
              + body).encode())


def many_headers():
    fields = "".join(f"X-F{i}: v\r\n" for i in range(300000))
    exchange(head("GET", "/api/v1/auth/config", fields).encode())


def smuggled():
    body = '{"email":"a@b.com","password":"12345678"}'
    hidden = head("GET", "/api/v1/auth/config")
    exchange((head("POST", "/api/v1/auth/login",
                   f"Content-Type: application/json\r\nContent-Length: {len(body)}\r\n"
                   "Content-Length: 5\r\n") + body + hidden).encode())


def bulk_ids():
    body = json.dumps({"card_ids": [f"c{i}" for i in range(100000)], "archive": True})
    exchange((head("POST", "/api/v1/board/cards/bulk",
                   f"Authorization: Bearer {attacker}\r\nContent-Type: application/json\r\n"
                   f"Content-Length: {len(body)}\r\n") + body).encode())


def upload():
    size = 12 * 1024 * 1024 + 512 * 1024
    exchange((head("POST", "/api/v1/voice/transcribe",
                   f"Authorization: Bearer {attacker}\r\n"
                   "Content-Type: multipart/form-data; boundary=x\r\n"
                   f"Content-Length: {size}\r\n")).encode() + b"\0" * size)


def streams(count=600):
    sockets = []
    for _ in range(count):
        ticket = json.loads(exchange((head(
            "POST", "/api/v1/events/stream/ticket",
            f"Authorization: Bearer {attacker}\r\nContent-Type: application/json\r\n"
            "Content-Length: 0\r\n")).encode()).split(b"\r\n\r\n", 1)[1] or b"{}").get("ticket", "")
        sock = socket.create_connection(("127.0.0.1", port))
        sock.sendall(f"GET /api/v1/events/stream?ticket={ticket} HTTP/1.1\r\n"
                     f"Host: 127.0.0.1:{port}\r\n\r\n".encode())
        sockets.append(sock)
    time.sleep(1)
    for sock in sockets:
        sock.close()


def victim_reads(stop, latencies):
    request = head("GET", "/api/v1/board", f"Authorization: Bearer {victim}\r\n").encode()
    while not stop.is_set():
        started = time.perf_counter()
        answer = exchange(request)
        if answer.startswith(b"HTTP/1.1 200"):
            latencies.append((time.perf_counter() - started) * 1000)
        else:
            latencies.append(float("inf"))


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


for _ in range(3):  # warm up the paths the attacks share with ordinary use
    exchange(head("GET", "/api/v1/board", f"Authorization: Bearer {victim}\r\n").encode())
before = rss_mib()
stop, latencies = threading.Event(), []
reader = threading.Thread(target=victim_reads, args=(stop, latencies))
reader.start()
attacks = [ranges, unknown_members, many_headers, smuggled, bulk_ids, upload, streams]
for _ in range(rounds):
    workers = [threading.Thread(target=attack) for attack in attacks for _ in range(4 if attack is not streams else 1)]
    for worker in workers:
        worker.start()
    for worker in workers:
        worker.join()
stop.set()
reader.join()
after = rss_mib()
time.sleep(2)
settled = rss_mib()
print(f"victim GET /board during the attacks: {len(latencies)} reads, "
      f"p50 {percentile(latencies, 0.5):.1f} ms, p99 {percentile(latencies, 0.99):.1f} ms")
print(f"RSS before {before:.1f} MiB, right after {after:.1f} MiB ({after / before:.2f}x), "
      f"2 s later {settled:.1f} MiB ({settled / before:.2f}x)")
