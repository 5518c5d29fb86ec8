import type { ReactNode } from 'react';

export type CardTone = 'blue' | 'red' | 'gold';

const TONES: readonly CardTone[] = ['blue', 'red', 'gold'];

export interface FramedCardProps {
  /** Colours of the ring, corners and header; anything unknown is "blue". */
  tone?: string;
  /** Shown in capitals at the right of the header. */
  title?: string;
  children: ReactNode;
}

export function cardTone(tone: string | undefined): CardTone {
  return TONES.find((known) => known === tone) ?? 'blue';
}

/** The framed box that the loading, error and empty states of every page stand in. */
export function FramedCard({ tone, title, children }: FramedCardProps) {
  return (
    <div className="framed-block">
      <section className={`framed-card tone-${cardTone(tone)}`}>
        <header className="framed-head">
          <span className="framed-brand">◆ tevra</span>
          {title !== undefined && <span className="framed-title">{title}</span>}
        </header>
        <div className="framed-body">{children}</div>
      </section>
    </div>
  );
}
