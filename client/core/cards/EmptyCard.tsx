import { FramedCard } from './FramedCard';

const DEFAULT_ICON = '◈';

export interface EmptyCardProps {
  icon?: string;
  title: string;
  hint?: string;
}

export function EmptyCard({ icon = DEFAULT_ICON, title, hint }: EmptyCardProps) {
  return (
    <FramedCard tone="blue" title="registro vazio">
      <div className="empty-card">
        <span className="empty-card-icon" aria-hidden="true">
          {icon}
        </span>
        <p className="empty-card-title">{title}</p>
        {hint && <p className="empty-card-hint">{hint}</p>}
      </div>
    </FramedCard>
  );
}
