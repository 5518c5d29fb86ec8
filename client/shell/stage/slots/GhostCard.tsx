import { CornerMarks } from './CornerMarks';
import { ghostLineWidths } from './slotTexts';

interface GhostCardProps {
  eyebrow: string;
  title: string;
  hint: string;
  lines?: number;
}

/** The outline of a page seen from afar: what the shelf holds, not the page itself. */
export function GhostCard({ eyebrow, title, hint, lines }: GhostCardProps) {
  return (
    <div className="ghost">
      <CornerMarks />
      <p className="ghost-eyebrow kicker">{eyebrow}</p>
      <p className="ghost-title">{title}</p>
      <p className="ghost-hint">{hint}</p>
      <div className="ghost-lines" aria-hidden="true">
        {ghostLineWidths(lines).map((width, line) => (
          <span key={line} className="ghost-line" style={{ width: `${width}%` }} />
        ))}
      </div>
    </div>
  );
}
