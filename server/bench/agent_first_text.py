"""Time from sending an agent run to the first streamed text byte.

Usage: python3 bench/agent_first_text.py PORT TOKEN MESSAGE RUNS

Sends POST /api/v1/chat/agui RUNS times, one at a time, with MESSAGE as the
newest user message, and reads each answer until the first
TEXT_MESSAGE_CONTENT event has arrived. Prints the median, the 90th
percentile and the maximum in milliseconds. Every run does what the message
asks (a create request creates a card each time).
"""

import http.client
import json
import statistics
import sys
import time


def first_text_ms(port, token, body):
    connection = http.client.HTTPConnection("127.0.0.1", port)
    start = time.perf_counter()
    connection.request("POST", "/api/v1/chat/agui", body,
                       {"Authorization": "Bearer " + token, "Content-Type": "application/json"})
    response = connection.getresponse()
    received = b""
    while b"TEXT_MESSAGE_CONTENT" not in received:
        chunk = response.read1(4096)
        if not chunk:
            raise SystemExit("the run ended without text")
        received += chunk
    elapsed = (time.perf_counter() - start) * 1000
    response.read()
    connection.close()
    return elapsed


def main():
    port, token, message, runs = int(sys.argv[1]), sys.argv[2], sys.argv[3], int(sys.argv[4])
    body = json.dumps({"threadId": "bench", "runId": "bench", "state": {},
                       "messages": [{"id": "m", "role": "user", "content": message}],
                       "tools": [], "context": [], "forwardedProps": {}})
    times = sorted(first_text_ms(port, token, body) for _ in range(runs))
    print(f"runs={runs} median={statistics.median(times):.2f}ms "
          f"p90={times[max(0, int(runs * 0.9) - 1)]:.2f}ms max={times[-1]:.2f}ms")


if __name__ == "__main__":
    main()
