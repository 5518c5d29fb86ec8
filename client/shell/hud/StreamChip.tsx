import type { StreamStatus } from '../../core/stream/streamEvent';
import { STREAM_CHIP, STREAM_CHIP_TITLE } from './streamChip';

/** The live stream's health as a dot and a word; nothing while the stream is off. */
export function StreamChip({ status }: { status: StreamStatus }) {
  const chip = STREAM_CHIP[status];
  if (!chip) return null;
  return (
    <span className={`stream-chip is-${chip.tone}`} title={STREAM_CHIP_TITLE}>
      {chip.text}
    </span>
  );
}
