import type { StreamStatus } from '../../core/stream/streamEvent';

export type ChipTone = 'ok' | 'warn' | 'bad';

/** How the stream's status is shown; a status without an entry shows no chip. */
export const STREAM_CHIP: Partial<Record<StreamStatus, { tone: ChipTone; text: string }>> = {
  live: { tone: 'ok', text: 'AO VIVO' },
  connecting: { tone: 'warn', text: 'CONECTANDO' },
  reconnecting: { tone: 'warn', text: 'RECONECTANDO' },
  degraded: { tone: 'bad', text: 'INSTÁVEL' },
};

export const STREAM_CHIP_TITLE = 'Canal de eventos em tempo real';
