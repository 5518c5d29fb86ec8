import { FramedCard } from './FramedCard';

const DEFAULT_MESSAGE = 'Carregando seus dados…';

export function LoadingCard({ message = DEFAULT_MESSAGE }: { message?: string }) {
  return (
    <FramedCard tone="blue" title="carregando">
      <div className="loading-card" role="status">
        <span className="n-spinner card-spinner" aria-hidden="true" />
        <p>{message}</p>
      </div>
    </FramedCard>
  );
}
